/*
 * Builds the leaderboard popup, wires its services and fills it with entries. Create makes the
 * objects and Construct supplies the services, which must come before Show or a redraw. Show
 * fetches and then opens; RedrawState fetches alone. Both go through FetchContent, which replaces
 * the rows, copies the own entry to the pinned row and sets the height of the scrolled content.
 */
#include "Features/UI/Popups/LeaderBoard/LeaderBoardPopup.h"

#include "Common/System/Exception.h"
#include "Platform/Log/Debug.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/ScrollRect.h"
#include "Scripts/Services/Net/Auths/AuthExtensions.h"
#include "Scripts/UI/Popups/PopupFrame.h"
#include "Scripts/UI/Popups/PopupLook.h"

namespace Features::UI::Popups::LeaderBoard {

namespace DC = Platform::UI::DefaultControls;
namespace Look = ::UI::Popups::PopupLook;
using Platform::Tasks::CancellationToken;
using Platform::Tasks::Task;
using ::Services::Net::Auths::AuthExtensions;

namespace {

// The popup's geometry on the 1920x1080 canvas, from the panel's centre.
struct Layout {
    static constexpr Platform::Vector2 panel{1200, 1000};
    // The scrolled list, a little wider than its rows; the window inside it inset from its edges.
    static constexpr Look::Box list{{0, 82}, {RatingItemView::Look::Width + 20, 612}};
    // Applied on both sides: the list's Width + 20 minus 2 * 10 leaves exactly a row's width, and
    // 612 minus 12 a window 600 high.
    static constexpr Platform::Vector2 viewportInset{10, 6};
    // The own row pinned under the list, with its caption above its left end.
    static constexpr Look::Box yours{{-RatingItemView::Look::Width / 2 + 110, -250}, {220, 40}};
    static constexpr int yoursFont = 30;
    // The list ends at 82 - 306 = -224, the caption runs from -230 to -270, and the button ends at
    // -478, above the panel's edge at -500.
    static constexpr Platform::Vector2 self{0, -322};
    static constexpr Look::Box moreCoins{{0, -432}, {420, 92}};
};

} // namespace

LeaderBoardPopup& LeaderBoardPopup::Create(Platform::SceneObject& parent) {
    Params params;
    auto frame = ::UI::Popups::MakePopupFrame(parent, "LeaderBoardPopup", Layout::panel, Texts::Title);
    params.popup = frame.Popup();
    auto& root = *frame.root;
    auto& panel = *frame.panel;

    // The list scrolls inside a clipped window; the popup sets the content's height.
    auto& scroll =
        DC::CreateImage(panel, "List", Look::Color{0, 0, 0, 0.18f}, Layout::list.position, Layout::list.size);
    auto& scrollRect = scroll.GameObject().AddComponent<Platform::UI::ScrollRect>();
    auto& viewport = DC::CreateRect(scroll.GameObject(), "Viewport");
    viewport.GetRectTransform()->Stretch();
    viewport.GetRectTransform()->SetOffsetMin(Layout::viewportInset);
    viewport.GetRectTransform()->SetOffsetMax(-Layout::viewportInset);
    viewport.AddComponent<Platform::UI::RectMask2D>();
    auto& content = DC::CreateRect(viewport, "Content");
    auto* contentRect = content.GetRectTransform();
    // Anchored and pivoted at the top edge across the full width, so a greater height grows
    // downwards and the first row stays at the top.
    contentRect->anchorMin = {0, 1};
    contentRect->anchorMax = {1, 1};
    contentRect->pivot = {0.5f, 1};
    contentRect->anchoredPosition = {0, 0};
    contentRect->sizeDelta = {0, 0};
    auto& layout = content.AddComponent<Platform::UI::VerticalLayoutGroup>();
    layout.childAlignment = Platform::UI::TextAnchor::UpperCenter;
    scrollRect.content = Platform::RefOf(contentRect);
    scrollRect.viewport = Platform::RefOf(viewport.GetRectTransform());
    scrollRect.horizontal = false;

    // The caption's centre is 110 right of the row's left edge and its width is 220, so both start
    // at the same x.
    auto& yours = Look::Body(panel, Texts::YourPlace, Layout::yoursFont, Layout::yours.position, Layout::yours.size);
    yours.alignment = Platform::UI::TextAnchor::MiddleLeft;
    yours.color = Look::TitleColor;
    auto& self = RatingItemView::Create(panel, true);
    self.GameObject().GetRectTransform()->anchoredPosition = Layout::self;
    auto& more = Look::Button(panel, "MoreCoins", Texts::MoreCoins, Layout::moreCoins.position, Layout::moreCoins.size);

    params.listRoot = Platform::RefOf(contentRect);
    params.selfItemView = Platform::RefOf(&self);
    params.moreCoinsButton = Platform::RefOf(&more);
    params.ratingItemViewPrefab = [](Platform::SceneObject& list) -> RatingItemView& {
        return RatingItemView::Create(list);
    };
    return root.AddComponent<LeaderBoardPopup>(std::move(params));
}

void LeaderBoardPopup::Construct(std::shared_ptr<LeaderBoards::ILeaderBoard> newBoard,
                                 Platform::Ref<::Services::Net::Auths::IAuth> newAuth,
                                 Platform::Ref<RewardAd::IRewardedAdScreen> newRewardAdPopup,
                                 Platform::Ref<Avatars::IAvatarStorage> newAvatarStorage) {
    services = {std::move(newBoard), std::move(newAuth), std::move(newAvatarStorage)};
    // Drops the previous subscription, so a second Construct does not make one click start two
    // ads. The handler looks the screen up at the click, since it may be gone by then.
    moreCoinsClick.Dispose();
    if (auto* button = params.moreCoinsButton.Get())
        // The loading screen and the server take care of the reward.
        moreCoinsClick = button->OnClick().Subscribe([screen = std::move(newRewardAdPopup)] {
            if (auto* adScreen = screen.Get())
                adScreen->StartShowing([] {});
            else
                Platform::Debug::LogError("The rewarded-ad screen is gone: no ad is offered.");
        });
}

void LeaderBoardPopup::OnDestroy() {
    moreCoinsClick.Dispose();
    BasePopup::OnDestroy();
}

Task<void> LeaderBoardPopup::Show(CancellationToken token) {
    return ShowAsync(Platform::RefOf(this), std::move(token));
}

// Fetches first, so the popup opens already filled and does not open at all if the fetch throws.
Task<void> LeaderBoardPopup::ShowAsync(Platform::Ref<LeaderBoardPopup> self, CancellationToken token) {
    co_await FetchContent(self, self->services, token);
    // Qualified, because a virtual Show would lead back here.
    co_await self->BasePopup::Show(std::move(token));
}

void LeaderBoardPopup::RedrawState() {
    // Detached, since a redraw cannot be awaited; the token is tied to the popup's destruction.
    FetchContent(Platform::RefOf(this), services, DestroyCancellationToken()).Detach();
}

// Destroys the rows from last to first, passing over those already destroyed, which may still be
// listed as children.
void LeaderBoardPopup::ClearList() {
    auto* list = params.listRoot.Get();
    if (!list) return;
    const auto& rows = list->GameObject().Children();
    auto& scene = list->GameObject().GetScene();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (!(*it)->IsDestroyed()) scene.Destroy(**it);
}

// Remembers the last living sibling before the row. With the children destroyed, A, B, the row
// above B is A and A has none, so rows cleared just now do not count. A sibling without a
// RatingItemView also gives null.
RatingItemView* LeaderBoardPopup::PreviousRow(const RatingItemView& row) const {
    const auto* parent = row.GameObject().Parent();
    if (!parent) return nullptr;
    Platform::SceneObject* previous = nullptr;
    for (auto* sibling : parent->Children()) {
        if (sibling == &row.GameObject()) break;
        if (!sibling->IsDestroyed()) previous = sibling;
    }
    return previous ? previous->GetComponent<RatingItemView>() : nullptr;
}

// services is a copy, so a Construct during the wait does not change which services this fetch
// uses.
Task<void> LeaderBoardPopup::FetchContent(Platform::Ref<LeaderBoardPopup> self, Bound services,
                                          CancellationToken token) {
    if (!services.leaderBoard)
        throw System::InvalidOperationException("The leaderboard popup has not been constructed.");
    const auto users =
        co_await services.leaderBoard->UsersAroundAsync(AuthExtensions::ID(*services.auth), self->params.range, token);

    LeaderBoardPopup& popup = *self;
    const std::int32_t selfId = AuthExtensions::ID(*services.auth);
    // Cleared only after the answer, so the old rows stay while the request runs and also when it
    // fails.
    popup.ClearList();
    Platform::UI::RectTransform& listRoot = *popup.params.listRoot;
    float height = 0;
    RatingItemView* ownRow = nullptr;
    RatingItemView::State pinned;
    for (const auto& user : users) {
        if (!user) throw System::NullReferenceException("A leaderboard entry is null.");
        RatingItemView& row = Platform::Instantiate(popup.params.ratingItemViewPrefab, listRoot.GameObject());
        row.Construct({services.avatarStorage});
        const bool isSelf = user->ID() == selfId;
        if (isSelf) ownRow = &row; // with several matches the last one wins
        RatingItemView::State state{user->Place(), user->ID(),         isSelf, user->Name(),
                                    user->Level(), user->CoinsCount(), false};
        // The pinned row shows the same entry but with isSelf off. It is copied here because state
        // is moved into the row below.
        if (isSelf) {
            pinned = state;
            pinned.isSelf = false;
        }
        row.Assign(std::move(state));
        height += row.Height();
    }
    // Without an own entry in the answer this assigns a default state.
    popup.params.selfItemView->Assign(pinned);
    // Done after the loop, so with several matches only the last one glows, together with its
    // neighbour above.
    if (ownRow) {
        ownRow->EnableGlow();
        // The line between the own row and the one above it glows too.
        if (auto* previous = popup.PreviousRow(*ownRow)) previous->EnableGlow();
    }
    listRoot.SetSizeWithCurrentAnchors(Platform::UI::Axis::Vertical, height);
}

} // namespace Features::UI::Popups::LeaderBoard
