// The image picker through a scripted stand-in for zenity on PATH: the real spawn, pipe, file read and
// decode, without a desktop.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "Platform/Rendering/ImageConversion.h"
#include "Platform/Services/ImagePicker.h"
#include "TestSupport/EngineFixture.h"
#include "TestSupport/Net/StepUntil.h"

using namespace Platform;
using namespace Platform::Services;

namespace {

// Puts the `bin` folder first on PATH, so that a script named zenity there is found before an
// installed one. `files` holds the pictures and the recorded arguments. PATH belongs to the whole
// process, so the destructor puts the old value back for later tests.
class ImagePickerTest : public TestSupport::EngineFixture {
protected:
    ImagePickerTest() {
        const char* path = std::getenv("PATH");
        // Copied into a string, because the pointer from getenv may no longer be good after
        // setenv.
        oldPath = path ? path : "";
        ::setenv("PATH", (bin.Path() + ":" + oldPath).c_str(), 1);
    }
    ~ImagePickerTest() override { ::setenv("PATH", oldPath.c_str(), 1); }

    // A zenity that writes its arguments to args.txt, prints `answer` and exits with `code`.
    void ScriptZenity(const std::string& answer, int code) {
        // The answer goes between single quotes in the script, so it must not contain one itself.
        ScriptZenity("for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + files.File("args.txt") + "'\n" +
                     "printf '%s\\n' '" + answer + "'\n" + "exit " + std::to_string(code) + "\n");
    }
    void ScriptZenity(const std::string& body) {
        std::string script = bin.File("zenity");
        // The temporary stream is closed at the end of this statement, so the script is complete
        // and no longer open for writing when it is run.
        std::ofstream(script) << "#!/bin/sh\n" << body;
        ::chmod(script.c_str(), 0755);
    }
    void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(files.File(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Picks and steps until the answer arrives.
    PickResult PickNow(IImagePicker& picker, bool& answered, int maxSide = 512) {
        PickResult result;
        answered = false;
        picker.Pick("Select Image", maxSide, [&](PickResult r) {
            answered = true;
            result = std::move(r);
        });
        EXPECT_FALSE(answered) << "never inside the call";
        TestSupport::Net::StepUntil(Engine(), [&] { return answered; });
        return result;
    }
    // The picture is left unpainted, since its users care about its size and not its content.
    std::vector<std::uint8_t> Jpeg(int w, int h) {
        auto t = Rendering::Texture::Create(w, h);
        return Rendering::ImageConversion::EncodeToJPG(*t, 70);
    }

    TestSupport::TempFolder bin, files;
    std::string oldPath;
};

TEST_F(ImagePickerTest, TheChosenPictureArrivesDecodedAndTheTitleIsOneArgument) {
    WriteFile("me.jpg", Jpeg(64, 48));
    ScriptZenity(files.File("me.jpg"), 0);
    ZenityImagePicker picker;
    bool answered = false;
    auto result = PickNow(picker, answered);
    ASSERT_TRUE(answered);
    EXPECT_EQ(result.outcome, PickOutcome::Chosen);
    const auto& picture = result.picture;
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 64);
    EXPECT_EQ(picture->Height(), 48);
    // The script writes one argument per line. "--title=Select Image" coming back as a single line
    // shows that the space did not split it into two arguments.
    std::ifstream args(files.File("args.txt"));
    std::string first, second, third;
    std::getline(args, first);
    std::getline(args, second);
    std::getline(args, third);
    EXPECT_EQ(first, "--file-selection");
    EXPECT_EQ(second, "--title=Select Image");
    // Just the start is compared, so the list of file patterns can change without breaking the
    // test.
    EXPECT_EQ(third.rfind("--file-filter=", 0), 0u);
}

// Only the picture as it is shown comes back: a larger one is averaged down on the reader's thread.
TEST_F(ImagePickerTest, TheChosenPictureArrivesAtMostTheSideAskedFor) {
    WriteFile("wide.jpg", Jpeg(1000, 500));
    ScriptZenity(files.File("wide.jpg"), 0);
    struct Case {
        int maxSide, width, height;
    };
    // The longer side is brought down to maxSide and the other follows: 1000x500 at 100 gives
    // 100x50. A limit of 4096 does not enlarge the picture. At 1 the height would be 0.5, so it is
    // kept at 1.
    for (auto c : {Case{100, 100, 50}, Case{1000, 1000, 500}, Case{4096, 1000, 500}, Case{1, 1, 1}}) {
        ZenityImagePicker picker;
        bool answered = false;
        const auto result = PickNow(picker, answered, c.maxSide);
        ASSERT_TRUE(result.picture) << c.maxSide;
        EXPECT_EQ(result.picture->Width(), c.width) << c.maxSide;
        EXPECT_EQ(result.picture->Height(), c.height) << c.maxSide;
    }
    ZenityImagePicker picker;
    // A bad size is thrown from Pick itself and not handed to the callback.
    EXPECT_THROW(picker.Pick("Select Image", 0, [](PickResult) {}), System::ArgumentOutOfRangeException);
}

TEST_F(ImagePickerTest, CancelMissingAndUnusableFilesGiveNothingAndSayWhich) {
    // Starts like a PNG but has no image behind it, so reading works and decoding fails.
    WriteFile("noise.png", {0x89, 'P', 'N', 'G', 1, 2, 3});
    WriteFile("big.jpg", Jpeg(200, 200));
    struct Case {
        std::string name, answer;
        int code;
        std::size_t cap;
        PickOutcome outcome;
        bool warns;
    };
    constexpr auto Cap = ZenityImagePicker::DefaultMaxFileBytes;
    // The exit code decides first: with code 1 the pick is cancelled even if a path was printed,
    // and without a warning. With code 0 a file that cannot be used gives Unreadable and one
    // warning, whether it is broken, absent, a folder or over the size cap.
    for (const auto& c : {Case{"cancel", "", 1, Cap, PickOutcome::Cancelled, false},
                          Case{"closed with a path", files.File("noise.png"), 1, Cap, PickOutcome::Cancelled, false},
                          Case{"undecodable", files.File("noise.png"), 0, Cap, PickOutcome::Unreadable, true},
                          Case{"absent", files.File("gone.png"), 0, Cap, PickOutcome::Unreadable, true},
                          Case{"a folder", files.Path(), 0, Cap, PickOutcome::Unreadable, true},
                          Case{"over the cap", files.File("big.jpg"), 0, 100, PickOutcome::Unreadable, true}}) {
        ScriptZenity(c.answer, c.code);
        // Cleared for each case, so that the count below is for this pick alone.
        log.Sink().Clear();
        ZenityImagePicker picker(c.cap);
        bool answered = false;
        const auto result = PickNow(picker, answered);
        EXPECT_EQ(result.picture, nullptr) << c.name;
        EXPECT_EQ(result.outcome, c.outcome) << c.name;
        EXPECT_TRUE(answered) << c.name;
        EXPECT_EQ(log.Lines(LogLevel::Warning).size(), c.warns ? 1u : 0u) << c.name;
    }
}

TEST_F(ImagePickerTest, OneChooserAtATimeAndClosingThePickerEndsIt) {
    // exec turns the shell into sleep, so ending the started process ends the sleep too and leaves
    // no child behind.
    ScriptZenity("exec sleep 60\n"); // a player who never answers
    std::vector<std::string> calls;
    {
        ZenityImagePicker picker;
        picker.Pick("Select Image", 512, [&](PickResult r) {
            calls.push_back(r.outcome == PickOutcome::Cancelled ? "first cancelled" : "first other");
        });
        // The first chooser is still open, so this pick is refused. The refusal also comes through
        // the callback on a later frame, and it leaves the first pick running.
        picker.Pick("Select Image", 512, [&](PickResult r) {
            calls.push_back(r.outcome == PickOutcome::Unavailable ? "second unavailable" : "second other");
        });
        StepFrames(2);
        EXPECT_EQ(calls, (std::vector<std::string>{"second unavailable"}));
        EXPECT_EQ(log.Lines(LogLevel::Warning), (std::vector<std::string>{"An image chooser is already open"}));
    } // ends the chooser and its reader
    // The first callback still gets its answer after the picker is gone, so whatever a callback
    // captures must outlive the picker; `calls` is declared outside the block for that reason.
    StepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"second unavailable", "first cancelled"}));
}

// No script is written in this test and the old PATH is dropped, so the program cannot be found at
// all. That gives Unavailable, which callers can tell apart from a player's cancel.
TEST_F(ImagePickerTest, WithoutZenityThePickGivesNothing) {
    ::setenv("PATH", bin.Path().c_str(), 1); // an empty folder
    ZenityImagePicker picker;
    bool answered = false;
    const auto result = PickNow(picker, answered);
    EXPECT_EQ(result.outcome, PickOutcome::Unavailable);
    EXPECT_EQ(result.picture, nullptr);
    EXPECT_TRUE(answered);
    EXPECT_EQ(log.Lines(LogLevel::Warning), (std::vector<std::string>{"No image chooser: zenity is not installed"}));
}

// Three picks against two scripted answers: answers are used up in the order they were added, and
// a pick without one is cancelled. All three arrive in the same frame, after the calls have
// returned.
TEST_F(ImagePickerTest, TheFakeAnswersInOrderOnTheNextFrame) {
    auto fake = std::make_shared<FakeImagePicker>();
    auto picture = Rendering::Texture::Create(2, 2);
    fake->answers.push_back(PickResult::Chosen(picture));
    fake->answers.push_back(PickResult::Not(PickOutcome::Unreadable));
    IImagePicker::SetCurrent(fake);
    std::vector<PickResult> got;
    for (const char* title : {"Select Image", "Again", "Once more"})
        IImagePicker::Current().Pick(title, 64, [&](PickResult r) { got.push_back(r); });
    EXPECT_TRUE(got.empty());
    StepFrames(1);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].outcome, PickOutcome::Chosen);
    // The same texture object is passed through, not a copy.
    EXPECT_EQ(got[0].picture, picture);
    EXPECT_EQ(got[1].outcome, PickOutcome::Unreadable);
    EXPECT_EQ(got[2].outcome, PickOutcome::Cancelled); // nothing scripted is left
    EXPECT_EQ(fake->titles, (std::vector<std::string>{"Select Image", "Again", "Once more"}));
}

} // namespace
