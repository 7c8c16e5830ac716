/*
 * Checks the small base library the rest of the program stands on: events, text output,
 * exceptions, null checks, the console and conversions. Most tests compare results with literal
 * expected values. The UTF-8 cleaner is also run against a plain reference routine, over
 * exhaustive mixes of the bytes at which its decisions change. The event tests keep their
 * Subscription handles in local variables and record calls in a log, so both the order and the
 * absence of calls can be seen. The console test replaces the shared writer and has to put it
 * back.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Common/System/Console.h"
#include "Common/System/Convert.h"
#include "Common/System/Event.h"
#include "Common/System/Exception.h"
#include "Common/System/TextForm.h"

namespace {
// Has no content; it only lends its type to EnsureNotNull. The name registered below is the one
// expected in the messages, not the C++ name.
struct Judge {};
} // namespace
ZUZEZ_TYPE_NAME(Judge, "ZuzezCore.Cards.Judges.Judge");

using System::Event;
using System::Subscription;

TEST(Event, RunsHandlersInSubscriptionOrderOverASnapshot) {
    Event<void(int)> event;
    std::vector<std::string> log;
    // Declared outside the handler so that the subscription made during the raise lives on after
    // the handler returns.
    Subscription late;
    auto a = event.Subscribe([&](int v) {
        log.push_back("a" + std::to_string(v));
        late = event.Subscribe([&](int w) { log.push_back("late" + std::to_string(w)); });
    });
    auto b = event.Subscribe([&](int v) { log.push_back("b" + std::to_string(v)); });
    event.Raise(1);
    // The handler added while Raise(1) was running is not called by that raise. Walking the live
    // list instead of a snapshot would have added "late1".
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1"}));
}

TEST(Event, HandlerRemovedDuringRaiseIsSkippedAndMayRemoveItself) {
    Event<void()> event;
    std::vector<std::string> log;
    // Both handles exist before the handlers do, because the first handler captures b by reference
    // before b has been given its subscription.
    Subscription b, a;
    a = event.Subscribe([&] {
        log.push_back("a");
        a.Dispose();
        b.Dispose();
    });
    b = event.Subscribe([&] { log.push_back("b"); });
    event.Raise();
    event.Raise();
    // The first raise runs a, which removes itself and b, so b is skipped although it was
    // subscribed when the raise began. The second raise finds no handlers and the log stays at one
    // entry.
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    EXPECT_EQ(event.Count(), 0u);
}

TEST(Event, FirstThrowingHandlerEndsTheRaiseAndReachesTheRaiser) {
    Event<void()> event;
    int after = 0;
    auto a = event.Subscribe([] { throw System::InvalidOperationException("boom"); });
    auto b = event.Subscribe([&] { ++after; });
    EXPECT_THROW(event.Raise(), System::InvalidOperationException);
    // The exception leaves Raise at once, so the handler after the throwing one never runs.
    EXPECT_EQ(after, 0);
}

TEST(Event, RaiseUpToAMarkReachesOnlyTheHandlersBeforeItThatAreStillSubscribed) {
    Event<void(int)> event;
    std::vector<std::string> log;
    auto a = event.Subscribe([&](int v) { log.push_back("a" + std::to_string(v)); });
    auto b = event.Subscribe([&](int v) { log.push_back("b" + std::to_string(v)); });
    // The mark stands after a and b. Once a is gone, RaiseUpTo must still stop before c: a mark
    // kept as a plain count of two would take in b and c from the shortened list and log "c1".
    const auto mark = event.Mark();
    auto c = event.Subscribe([&](int v) { log.push_back("c" + std::to_string(v)); });
    a.Dispose();
    event.RaiseUpTo(mark, 1);
    event.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"b1", "b2", "c2"}));
}

TEST(Event, SubscriptionOutlivingTheEventIsSafeToDrop) {
    Subscription s;
    {
        Event<void()> event;
        s = event.Subscribe([] {});
        EXPECT_TRUE(s.Active());
    }
    // The event died at the end of the inner block. The handle has to notice this, and Dispose
    // must then not reach into the destroyed list.
    EXPECT_FALSE(s.Active());
    s.Dispose();
}

TEST(Event, GuardedListTakesSubscriptionsFromOtherThreads) {
    System::SyncEvent<void()> event;
    std::atomic<int> calls = 0;
    // The vector has its full size before the thread starts, so the thread only assigns to
    // existing elements and nothing is reallocated under it.
    std::vector<Subscription> subs(100);
    std::thread t([&] {
        for (auto& s : subs)
            s = event.Subscribe([&] { ++calls; });
    });
    for (int i = 0; i < 100; ++i)
        event.Raise();
    t.join();
    event.Raise();
    // How many handlers each concurrent raise meets depends on timing, so no exact total can be
    // expected. The raise after the join meets all 100, which gives the lower bound.
    EXPECT_GE(calls.load(), 100);
}

TEST(TextForm, PrintsValuesAsTheGameDoes) {
    EXPECT_EQ(System::ToString(true), "True");
    EXPECT_EQ(System::ToString(false), "False");
    // The float is printed in its short form, not as the longer decimal expansion of the nearest
    // double.
    EXPECT_EQ(System::ToString(0.1f), "0.1");
    EXPECT_EQ(System::ToString(2.0), "2");
    EXPECT_EQ(System::ToString(-1.5), "-1.5");
    EXPECT_EQ(System::GroupDigits(1234567), "1 234 567");
    EXPECT_EQ(System::GroupDigits(-1000, ","), "-1,000");
    EXPECT_EQ(System::GroupDigits(999), "999");
    // The smallest 64-bit value has no positive counterpart in its type, so grouping can't simply
    // negate the number first.
    EXPECT_EQ(System::GroupDigits(INT64_MIN), "-9 223 372 036 854 775 808");
    EXPECT_EQ(System::EscapeControl("a\nb\x01"), "a\\nb\\x01");
}

TEST(TextForm, SanitizeUtf8ReplacesIllFormedBytes) {
    EXPECT_EQ(System::SanitizeUtf8("Привет ♠"), "Привет ♠");
    // The literal is split because a hex escape takes every hex digit that follows, and "\xFFb"
    // would be read as one oversized character.
    EXPECT_EQ(System::SanitizeUtf8("a\xFF"
                                   "b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(System::SanitizeUtf8("\xD0"), "\xEF\xBF\xBD");
    // After 0xED the second byte may go only up to 0x9F, so 0xA0 ends the sequence at once. The
    // lead byte and the two stray continuation bytes are then replaced one by one, which gives
    // three marks.
    EXPECT_EQ(System::SanitizeUtf8("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"); // surrogate
}

namespace {
// Byte by byte, as the rule reads: a well-formed sequence is kept, each maximal subpart of an ill-formed one
// becomes one U+FFFD.
std::string SanitizedByTheRule(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    while (i < text.size()) {
        const unsigned char c = byte(i);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // The lead byte fixes the length. Zero means the byte can't start a sequence: a
        // continuation byte, 0xC0 and 0xC1, or anything above 0xF4.
        std::size_t length = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        // Four lead bytes narrow the range of the second byte. 0xE0 and 0xF0 raise the lower limit
        // to shut out overlong forms; 0xED and 0xF4 reduce the upper one to shut out surrogates
        // and values above U+10FFFF. Later bytes take the full range 0x80 to 0xBF.
        const unsigned char lo = c == 0xE0 ? 0xA0 : c == 0xF0 ? 0x90 : 0x80;
        const unsigned char hi = c == 0xED ? 0x9F : c == 0xF4 ? 0x8F : 0xBF;
        std::size_t k = 1;
        // Leaves k at the number of bytes that fit so far, stopping at the first wrong byte or at
        // the end of the text. With length zero the loop doesn't run and k stays 1.
        for (; length && k < length && i + k < text.size(); ++k) {
            const unsigned char b = byte(i + k);
            if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF)) break;
        }
        if (length && k == length) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            // One mark replaces the whole fitting part. For F0 9F 82 41, k stops at 3: three bytes
            // become one U+FFFD and 'A' is then read on its own. As k is at least 1, the scan
            // always moves forward.
            out += "\xEF\xBF\xBD";
            i += k;
        }
    }
    return out;
}
} // namespace

TEST(TextForm, SanitizeUtf8AgreesWithTheRuleOnEveryShortMixOfBoundaryBytes) {
    // The bytes where the rule changes its answer, between ASCII runs that end at every offset of an 8-byte
    // word, so both the word-at-a-time run and the sequence reader meet every case.
    const std::vector<unsigned char> bytes = {'a',  0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1,
                                              0xC2, 0xDF, 0xE0, 0xE1, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
    const std::size_t n = bytes.size();
    int differing = 0;
    // Four run lengths with 20 bytes in each of four places make 640,000 texts.
    for (std::size_t run = 0; run <= 9; run += 3) {
        const std::string ascii(run, 'x');
        for (std::size_t a = 0; a < n; ++a)
            for (std::size_t b = 0; b < n; ++b)
                for (std::size_t c = 0; c < n; ++c)
                    for (std::size_t d = 0; d < n; ++d) {
                        std::string text = ascii;
                        for (std::size_t k : {a, b, c, d})
                            text += static_cast<char>(bytes[k]);
                        text += ascii;
                        // Each mismatch is counted, but only the first five are printed, so a
                        // broken cleaner doesn't flood the output.
                        if (System::SanitizeUtf8(text) != SanitizedByTheRule(text) && ++differing <= 5)
                            ADD_FAILURE() << testing::PrintToString(text);
                    }
    }
    EXPECT_EQ(differing, 0);
    const std::string longText = std::string(100, 'y') + "Жора\xF0\x9F\x82\xA1 \xE2\x99\xA0" + std::string(37, 'z');
    EXPECT_EQ(System::SanitizeUtf8(longText), longText);
    // A lead byte left alone at the very end becomes a mark, and the long valid text before it
    // must come through unchanged.
    EXPECT_EQ(System::SanitizeUtf8(longText + "\xC3"), longText + "\xEF\xBF\xBD");
}

TEST(TextForm, SanitizeUtf8AgreesWithTheRuleWhereBoundaryBytesMeetTheEdgesOfItsBlocks) {
    // Three boundary bytes after an ASCII or a two-byte-letter run that brings them to each offset around the
    // edges of the sixteen-byte blocks (and of the ASCII steps over three blocks), before a two-byte run that
    // is empty, short (so they stand among the sixteen bytes that end the text) or longer than a block.
    const std::vector<unsigned char> bytes = {'a',  0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1,
                                              0xC2, 0xDF, 0xE0, 0xE1, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
    const std::string letters = "\xD0\x96\xD0\xBE\xD1\x80\xD0\xB0 \xD0\x96\xD0\xBE\xD1\x80\xD0\xB0";
    int differing = 0;
    for (const std::size_t edge : {16u, 32u, 48u, 64u})
        for (std::size_t at = edge - 3; at <= edge + 1; ++at)
            for (const bool twoByte : {false, true})
                for (const std::size_t after : {std::size_t{0}, std::size_t{5}, letters.size()}) {
                    std::string prefix;
                    // Whole two-byte letters are added while they fit, and the resize below fills
                    // the rest with 'x'. For an offset of 13 that is six letters and one 'x', so
                    // the filling never cuts a letter in half.
                    while (twoByte && prefix.size() + 2 <= at)
                        prefix += "\xD0\x96";
                    prefix.resize(at, 'x');
                    // Five bytes hold two letters and the lead byte of a third, so this text also
                    // ends in the middle of a letter. The full run is 17 bytes, one more than a
                    // block.
                    const std::string suffix = letters.substr(0, after);
                    for (const unsigned char a : bytes)
                        for (const unsigned char b : bytes)
                            for (const unsigned char c : bytes) {
                                const std::string text = prefix + static_cast<char>(a) + static_cast<char>(b) +
                                                         static_cast<char>(c) + suffix;
                                if (System::SanitizeUtf8(text) != SanitizedByTheRule(text) && ++differing <= 5)
                                    ADD_FAILURE() << testing::PrintToString(text);
                            }
                }
    EXPECT_EQ(differing, 0);
}

TEST(Exceptions, CarryTheirTextsAndTypeNames) {
    System::InvalidOperationException e("Deck is ran out");
    EXPECT_STREQ(e.what(), "Deck is ran out");
    EXPECT_EQ(e.ToString(), "System.InvalidOperationException: Deck is ran out");
    System::ObjectDisposedException d("Node");
    EXPECT_EQ(d.Message(), "Cannot access a disposed object.\nObject name: 'Node'.");
    System::AggregateException agg(
        {std::make_exception_ptr(System::Exception("x")), std::make_exception_ptr(std::runtime_error("y"))});
    EXPECT_EQ(agg.Message(), "One or more errors occurred. (x) (y)");
    // Holds accepts a derived exception for its base, as a catch clause would; the next line shows
    // that an unrelated type is refused.
    EXPECT_TRUE(System::Holds<System::ArgumentException>(std::make_exception_ptr(System::ArgumentNullException())));
    EXPECT_FALSE(System::Holds<System::TimeoutException>(std::make_exception_ptr(System::ArgumentException())));
    EXPECT_EQ(System::DivideByZeroException().ToString(), "System.DivideByZeroException: Attempted to divide by zero.");
}

TEST(EnsureNotNull, ReturnsThePresentReferenceOrThrowsWithTheMessage) {
    using DataDrivenDevelopment::Framework::Data::EnsureNotNull;
    auto judge = std::make_shared<Judge>();
    EXPECT_EQ(EnsureNotNull(judge).get(), judge.get());
    std::shared_ptr<Judge> none;
    // Returns the text of the exception, or "no throw" if the call went through, so a missing
    // exception shows up as a wrong message.
    auto message = [](auto f) {
        try {
            f();
        } catch (const System::NullReferenceException& e) { return e.Message(); }
        return std::string("no throw");
    };
    EXPECT_EQ(message([&] { EnsureNotNull(none, "Judge not found"); }), "Judge not found");
    EXPECT_EQ(message([&] { EnsureNotNull(none, ""); }), "");
    EXPECT_EQ(message([&] { EnsureNotNull(none); }), "element of type ZuzezCore.Cards.Judges.Judge is null");
    Judge* raw = nullptr;
    EXPECT_EQ(message([&] { EnsureNotNull(raw); }), "element of type ZuzezCore.Cards.Judges.Judge is null");
    // Something that isn't a pointer can't be null and is handed back as it is.
    EXPECT_EQ(EnsureNotNull(5), 5);
}

namespace {
// Keeps whole lines and drops what comes through Write, which is why "partial" leaves no trace in
// the log.
class RecordingWriter final : public System::TextWriter {
public:
    std::vector<std::string> lines;
    void Write(std::string_view) override {}
    void WriteLine(std::string_view text) override { lines.emplace_back(text); }
};
} // namespace

TEST(Console, LinesGoToTheInstalledWriter) {
    auto writer = std::make_shared<RecordingWriter>();
    System::Console::SetOut(writer);
    System::Console::Write("partial");
    System::Console::WriteLine("line");
    // The writer is restored before the check so that a failure can't leave the console redirected
    // for later tests. The test's own shared pointer keeps the recorded lines readable.
    System::Console::ResetOut();
    EXPECT_EQ(writer->lines, (std::vector<std::string>{"line"}));
}

TEST(Convert, Base64RoundTripsAndRefusesWhatIsNotBase64) {
    struct Case {
        std::string bytes, text;
    };
    // The cases cover each remainder of the length by three: one byte left over gives two padding
    // signs, two give one, none gives none. The last case states its length because its zero byte
    // would otherwise end the string.
    for (const auto& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                          Case{"foob", "Zm9vYg=="}, Case{std::string("\xFF\xFE\x00", 3), "//4A"}}) {
        EXPECT_EQ(System::Convert::ToBase64String(c.bytes), c.text);
        auto back = System::Convert::TryFromBase64String(c.text);
        ASSERT_TRUE(back) << c.text;
        EXPECT_EQ(std::string(back->begin(), back->end()), c.bytes);
    }
    // In turn: a length that isn't a multiple of four, a letter after padding, too much padding,
    // nothing but padding, a character outside the alphabet, padding at the start, and data after
    // the padding.
    for (const char* bad : {"Zg=", "Zg=a", "Z===", "====", "Zm9v!A==", "=m9v", "Zg==Zg=="})
        EXPECT_FALSE(System::Convert::TryFromBase64String(bad)) << bad;
    EXPECT_THROW(System::Convert::FromBase64String("a"), System::FormatException);
}

TEST(Convert, EscapeDataStringKeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(System::Uri::EscapeDataString("Az09-._~"), "Az09-._~");
    EXPECT_EQ(System::Uri::EscapeDataString("a b&c=d+e/f?"), "a%20b%26c%3Dd%2Be%2Ff%3F");
    // Escaping works on UTF-8 bytes, so the one letter Ё becomes two escapes, %D0%81.
    EXPECT_EQ(System::Uri::EscapeDataString("Ё\n%"), "%D0%81%0A%25");
}
