/*
 * Draws rectangles, scaled pictures, turned quads and triangle meshes into a 32-bit pixel buffer
 * on the CPU, makes resampled copies of pictures and measures their alpha. Begin comes first: it
 * sets the target, the channel order and the clip that the drawing methods read. Draw and Quad
 * bring source texels into a row where they must be resampled and hand it to BlendRow, while
 * Triangles and builds without SSE2 go pixel by pixel through Put. The vector paths repeat the
 * scalar sums exactly, so the choice of path does not change the picture. Row buffers are members
 * reused between calls, so one object cannot draw on two threads at once.
 */
#include "Platform/Rendering/SoftwareRaster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
// Set by the architecture, not by build flags: it says that the AVX2 code can be compiled. Whether
// that code runs is decided at run time through `avx2` and `wide`.
#define ZUZEZ_AVX2 1
#endif

namespace Platform::Rendering::detail {

namespace {

using Word = std::uint32_t;

// The per-pixel helpers must be inlined into the loops that the flags specialise.
#define ZUZEZ_PIXEL inline __attribute__((always_inline))

// v / 255, rounded, for v up to 255 * 255.
ZUZEZ_PIXEL Word Div255(Word v) noexcept {
    // Adding v / 256 to v before the shift stands in for the division. 255 * 255 = 65025 becomes
    // 65153, then 65153 + 254 = 65407, and the shift gives 255. 127 gives 0 and 128 gives 1, so
    // halves round as a real division would.
    v += 128;
    return (v + (v >> 8)) >> 8;
}

// Its own inverse. Green and alpha keep their places, so the alpha byte can be read before or
// after the swap.
ZUZEZ_PIXEL Word SwapRedBlue(Word p) noexcept { return (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16); }

// `p` over `d` at alpha `a` (1..254), SDL's blend: rgb = s * a + d * (1 - a), alpha = a + d.a * (1 - a).
ZUZEZ_PIXEL Word Over(Word p, Word d, Word a) noexcept {
    // Red and blue share one word as two 16-bit lanes. Because a + na is 255, a lane reaches at
    // most 255 * 255 + 128 = 65153, so nothing carries from red into blue. Other weights, not
    // adding up to 255, would break this.
    const Word na = 255 - a;
    Word rb = (p & 0xff00ffu) * a + (d & 0xff00ffu) * na + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
    Word g = ((p >> 8) & 0xffu) * a + ((d >> 8) & 0xffu) * na + 0x80u;
    g = ((g + (g >> 8)) >> 8) & 0xffu;
    return rb | g << 8 | (a + Div255((d >> 24) * na)) << 24;
}

// a * (256 - f) + b * f, per channel, f in 0..256.
ZUZEZ_PIXEL Word Lerp(Word a, Word b, Word f) noexcept {
    // The weights add up to 256, so a lane peaks at 255 * 256 = 65280 and still fits 16 bits. The
    // result is cut, not rounded: 100 and 200 at f = 64 give (19200 + 12800) >> 8 = 125. f = 0
    // returns a exactly and f = 256 returns b.
    const Word nf = 256 - f;
    Word rb = (((a & 0xff00ffu) * nf + (b & 0xff00ffu) * f) >> 8) & 0xff00ffu;
    // Alpha and green are wanted one byte higher than the lanes they were multiplied in, so the
    // shift down and the shift back up cancel and the mask alone is enough.
    Word ag = (((a >> 8) & 0xff00ffu) * nf + ((b >> 8) & 0xff00ffu) * f) & 0xff00ff00u;
    return rb | ag;
}

// Factors of 0..255 in the source's channel order, so they must be applied before red and blue are
// swapped. 255 leaves a channel exactly as it was.
struct Tint {
    Word r, g, b, a;
};

// The flags leave out multiplications that would change nothing. A caller may pass false only when
// the matching factors are 255, or when the tint is already in the word.
template <bool Color, bool Alpha>
ZUZEZ_PIXEL Word Modulate(Word p, const Tint& t) noexcept {
    if constexpr (Color) {
        p = (p & 0xff000000u) | Div255((p & 0xffu) * t.r) | Div255(((p >> 8) & 0xffu) * t.g) << 8 |
            Div255(((p >> 16) & 0xffu) * t.b) << 16;
    }
    if constexpr (Alpha) p = (p & 0x00ffffffu) | Div255((p >> 24) * t.a) << 24;
    return p;
}

// Source word (RGBA) to the target: tinted, reordered, then blended or stored.
template <bool Swap, bool Color, bool Alpha, bool Blend>
ZUZEZ_PIXEL void Put(Word* d, Word p, const Tint& t) noexcept {
    // Tinting comes first because the tint is in source order, and it settles the alpha that the
    // blend below uses.
    p = Modulate<Color, Alpha>(p, t);
    if constexpr (Swap) p = SwapRedBlue(p);
    if constexpr (!Blend) {
        *d = p;
    } else {
        // The two ends are taken out here: 255 replaces the target and 0 leaves it alone, so Over
        // is left with 1..254 as it expects.
        const Word a = p >> 24;
        if (a == 255)
            *d = p;
        else if (a != 0)
            *d = Over(p, *d, a);
    }
}

#if defined(__SSE2__)
// Four pixels at a time, the same sums as Modulate, SwapRedBlue and Over (bit for bit): each channel as 16
// bits, tinted, and blended with rgb = s * a + d * (255 - a), alpha = 255 * a + d.a * (255 - a), over 255.
ZUZEZ_PIXEL __m128i Div255x8(__m128i v) noexcept {
    // The lanes are unsigned: 65025 + 128 still fits 16 bits. The shifts must be logical ones,
    // since an arithmetic shift would treat sums above 32767 as negative.
    v = _mm_add_epi16(v, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
}

// Blends two pixels held as eight 16-bit lanes, red lowest in each pixel. It needs no case for
// alpha 0 or 255: the weights then become 0 and 255, and the division gives back the target or the
// source exactly.
template <bool Swap>
ZUZEZ_PIXEL __m128i BlendHalf(__m128i s, __m128i d, __m128i tint, bool tinted) noexcept {
    if (tinted) s = Div255x8(_mm_mullo_epi16(s, tint));
    if constexpr (Swap) {
        // The shuffle fills lanes 0 to 3 from lanes 2, 1, 0 and 3, which trades red and blue in
        // each pixel. It follows the tint, whose lanes are in source order.
        s = _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 0, 1, 2));
        s = _mm_shufflehi_epi16(s, _MM_SHUFFLE(3, 0, 1, 2));
    }
    // Alpha is copied to every lane of its pixel. This has to be read after tinting, since the
    // tint may lower it.
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    // Colour lanes are weighted by alpha, the alpha lane by 255. That makes the one formula give a
    // + d.a * (255 - a) / 255 for alpha: a source of 128 over a target of 255 gives (32640 +
    // 32385) / 255 = 255.
    const __m128i k = _mm_or_si128(_mm_andnot_si128(alphaLanes, a), _mm_and_si128(alphaLanes, _mm_set1_epi16(255)));
    const __m128i na = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return Div255x8(_mm_add_epi16(_mm_mullo_epi16(s, k), _mm_mullo_epi16(d, na)));
}

#if defined(ZUZEZ_AVX2)
// The target attribute lets these functions use AVX2 while the rest is built for the plain
// architecture. They can be inlined only into functions with the same target, and running them on
// a processor without AVX2 would stop the program with an illegal instruction.
#define ZUZEZ_WIDE inline __attribute__((always_inline, target("avx2")))
ZUZEZ_WIDE __m256i Div255x16(__m256i v) noexcept {
    v = _mm256_add_epi16(v, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(v, _mm256_srli_epi16(v, 8)), 8);
}

// BlendHalf for four pixels at a time.
template <bool Swap>
ZUZEZ_WIDE __m256i BlendFour(__m256i s, __m256i d, __m256i tint, bool tinted) noexcept {
    if (tinted) s = Div255x16(_mm256_mullo_epi16(s, tint));
    if constexpr (Swap) {
        s = _mm256_shufflelo_epi16(s, _MM_SHUFFLE(3, 0, 1, 2));
        s = _mm256_shufflehi_epi16(s, _MM_SHUFFLE(3, 0, 1, 2));
    }
    const __m256i a =
        _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    const __m256i alphaLanes = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
    const __m256i k =
        _mm256_or_si256(_mm256_andnot_si256(alphaLanes, a), _mm256_and_si256(alphaLanes, _mm256_set1_epi16(255)));
    const __m256i na = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
    return Div255x16(_mm256_add_epi16(_mm256_mullo_epi16(s, k), _mm256_mullo_epi16(d, na)));
}

// BlendRow's sums eight pixels at a time; returns the pixels done (a multiple of eight).
template <bool Swap>
__attribute__((target("avx2"))) int BlendEight(Word* d, const Word* s, int n, const Tint& t) noexcept {
    const bool tinted = t.r != 255 || t.g != 255 || t.b != 255 || t.a != 255;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i tint = _mm256_set_epi16(
        static_cast<short>(t.a), static_cast<short>(t.b), static_cast<short>(t.g), static_cast<short>(t.r),
        static_cast<short>(t.a), static_cast<short>(t.b), static_cast<short>(t.g), static_cast<short>(t.r),
        static_cast<short>(t.a), static_cast<short>(t.b), static_cast<short>(t.g), static_cast<short>(t.r),
        static_cast<short>(t.a), static_cast<short>(t.b), static_cast<short>(t.g), static_cast<short>(t.r));
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    int i = 0;
    // Only whole groups of eight are handled. The up to seven pixels left over are the caller's,
    // which goes on from the returned index.
    for (; i + 8 <= n; i += 8) {
        const __m256i src = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        const __m256i alphas = _mm256_and_si256(src, alpha);
        if (_mm256_testz_si256(alphas, alphas)) continue;   // all clear draws nothing
        // testc is true when `alphas` has every bit that `alpha` has, so all eight alpha bytes are
        // 255. With a tint the pixels would change, so they must go through the blend.
        if (!tinted && _mm256_testc_si256(alphas, alpha)) { // all opaque and untinted is a copy
            __m256i out = src;
            if constexpr (Swap) {
                const __m256i ga = _mm256_and_si256(out, _mm256_set1_epi32(static_cast<int>(0xff00ff00u)));
                const __m256i r = _mm256_and_si256(out, _mm256_set1_epi32(0xff));
                const __m256i b = _mm256_and_si256(_mm256_srli_epi32(out, 16), _mm256_set1_epi32(0xff));
                out = _mm256_or_si256(ga, _mm256_or_si256(_mm256_slli_epi32(r, 16), b));
            }
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), out);
            continue;
        }
        const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
        // Unpacking works inside each 128-bit half: `lo` gets pixels 0, 1, 4 and 5 and `hi` gets
        // 2, 3, 6 and 7. The pack at the end works by halves too, which puts them back in order
        // without a permute.
        const __m256i lo =
            BlendFour<Swap>(_mm256_unpacklo_epi8(src, zero), _mm256_unpacklo_epi8(dst, zero), tint, tinted);
        const __m256i hi =
            BlendFour<Swap>(_mm256_unpackhi_epi8(src, zero), _mm256_unpackhi_epi8(dst, zero), tint, tinted);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_packus_epi16(lo, hi));
    }
    return i;
}
#endif

// `wide`: eight pixels at a time where it can.
template <bool Swap>
void BlendRow(Word* d, const Word* s, int n, const Tint& t, bool wide) noexcept {
    const bool tinted = t.r != 255 || t.g != 255 || t.b != 255 || t.a != 255;
    const bool plain = t.r == 255 && t.g == 255 && t.b == 255 && t.a == 255;
    const __m128i zero = _mm_setzero_si128();
    const __m128i tint = _mm_set_epi16(static_cast<short>(t.a), static_cast<short>(t.b), static_cast<short>(t.g),
                                       static_cast<short>(t.r), static_cast<short>(t.a), static_cast<short>(t.b),
                                       static_cast<short>(t.g), static_cast<short>(t.r));
    int i = 0;
#if defined(ZUZEZ_AVX2)
    // The wide loop takes the multiples of eight, the next loop then at most one group of four,
    // and the last loop the remaining pixels. Without `wide`, i stays 0 and the groups of four
    // start at the beginning.
    if (wide) i = BlendEight<Swap>(d, s, n, t);
#else
    (void)wide;
#endif
    for (; i + 4 <= n; i += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        // Alpha bytes: all clear draws nothing; all opaque and untinted is a copy.
        const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi8(src, _mm_set1_epi8(-1))) & 0x8888;
        // movemask gives one bit for each byte, and 0x8888 keeps bits 3, 7, 11 and 15, the alpha
        // bytes of the four pixels. Colour bytes are ignored, so a clear texel counts as clear
        // whatever colour it carries.
        const int clear = _mm_movemask_epi8(_mm_cmpeq_epi8(src, zero)) & 0x8888;
        if (clear == 0x8888) continue;
        if (plain && opaque == 0x8888) {
            __m128i out = src;
            if constexpr (Swap) {
                // R and B trade places: the words' bytes 0 and 2.
                const __m128i ga = _mm_and_si128(out, _mm_set1_epi32(static_cast<int>(0xff00ff00u)));
                const __m128i r = _mm_and_si128(out, _mm_set1_epi32(0xff));
                const __m128i b = _mm_and_si128(_mm_srli_epi32(out, 16), _mm_set1_epi32(0xff));
                out = _mm_or_si128(ga, _mm_or_si128(_mm_slli_epi32(r, 16), b));
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), out);
            continue;
        }
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        // Bytes are widened to 16 bits by interleaving with zeros, two pixels to a half, which
        // leaves room for products up to 255 * 255.
        const __m128i lo = BlendHalf<Swap>(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero), tint, tinted);
        const __m128i hi = BlendHalf<Swap>(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero), tint, tinted);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
    // The tail keeps both tint flags on even for a plain tint. Multiplying by 255 and dividing by
    // 255 gives each channel back, so the result still matches the groups above.
    for (; i < n; ++i)
        Put<Swap, true, true, true>(d + i, s[i], t);
}
#endif

// Calls f with four compile-time flags.
template <class F>
void WithFlags(bool a, bool b, bool c, bool d, F&& f) {
    // Turns each run-time flag into a type whose value is known when compiling, so that `if
    // constexpr` in the body can drop whole branches. f runs once, but its body is compiled for
    // all sixteen combinations, which makes large bodies costly in code size.
    auto pick = [](bool v, auto&& next) {
        if (v)
            next(std::true_type{});
        else
            next(std::false_type{});
    };
    pick(a,
         [&](auto A) { pick(b, [&](auto B) { pick(c, [&](auto C) { pick(d, [&](auto D) { f(A, B, C, D); }); }); }); });
}

// Rectangles that do not meet give an end before or at its start, not a tidy zero rectangle. The
// drawing methods therefore test Empty() before they loop or size buffers.
PixelRect Intersect(const PixelRect& a, const PixelRect& b) noexcept {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// Bilinear taps along one axis: the first texel and the weight (0..256) of the next, inside [lo, hi].
struct Tap {
    // `index` and `next` are equal with weight 0 at the borders, so reading both is still inside
    // the allowed texels.
    int index, next;
    Word weight;
};
ZUZEZ_PIXEL Tap TapAt(float position, int lo, int hi) noexcept {
    // Written as a negated comparison so that NaN fails it and lands on `lo`. Converting NaN to an
    // integer further down would be undefined.
    if (!(position > lo)) return {lo, lo, 0}; // also NaN
    if (position >= hi) return {hi, hi, 0};
    int i = static_cast<int>(position);
    // Position 2.75 gives texel 2, next 3 and weight 192. A fraction just under 1 can round up to
    // weight 256, which Lerp accepts as wholly the next texel.
    return {i, std::min(i + 1, hi), static_cast<Word>((position - static_cast<float>(i)) * 256.f + 0.5f)};
}

// Mixes across the two rows first and then down. Zero weights skip the mixing, so a position right
// on a texel returns that texel without reading the neighbour's value.
ZUZEZ_PIXEL Word Sample(const Bitmap& s, const Tap& x, const Tap& y) noexcept {
    const Word* r0 = s.Row(y.index);
    const Word* r1 = s.Row(y.next);
    Word top = x.weight ? Lerp(r0[x.index], r0[x.next], x.weight) : r0[x.index];
    if (!y.weight) return top;
    Word bottom = x.weight ? Lerp(r1[x.index], r1[x.next], x.weight) : r1[x.index];
    return Lerp(top, bottom, y.weight);
}

// The tap of a 16.16 texel coordinate, clamped to [lo, hi] as Sample needs.
ZUZEZ_PIXEL Tap ClampedTap(std::int32_t position, int lo, int hi) noexcept {
    // The arithmetic shift rounds down for negative positions too, so -1 / 65536 gives texel -1
    // and is caught by the lower clamp. Position 0x28000 is 2.5: texel 2 with weight 128.
    const int i = position >> 16;
    if (i < lo) return {lo, lo, 0};
    if (i >= hi) return {hi, hi, 0};
    return {i, i + 1, static_cast<Word>((position >> 8) & 0xff)};
}

// The k-th step of a 16.16 coordinate along a row, wrapping as repeated adds do.
ZUZEZ_PIXEL std::int32_t Step(std::int32_t start, std::int32_t step, int k) noexcept {
    // Done in unsigned arithmetic because signed overflow is undefined. It wraps just like the
    // 32-bit lanes in SampleEight, so both reach the same coordinates.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(start) +
                                     static_cast<std::uint32_t>(step) * static_cast<std::uint32_t>(k));
}

// Plain division rounds towards zero, which is wrong for negative numbers here: -7 / 2 would give
// -3, while this gives -((7 + 1) / 2) = -4.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) noexcept { // b > 0
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Narrows [k0, k1) to the steps k at which `start + k step` (16.16) lies in texels lo to hi - 1, whose taps need
// no clamping.
void Unclamped(std::int32_t start, std::int32_t step, int lo, int hi, int& k0, int& k1) noexcept {
    // 64-bit sums, since a texel bound times 65536 may not fit 32 bits. `hi` itself is left out
    // because a tap there would also read the texel after it.
    const std::int64_t l = static_cast<std::int64_t>(lo) * 65536, h = static_cast<std::int64_t>(hi) * 65536;
    const std::int64_t u = start, d = step;
    std::int64_t from = k0, to = k1;
    if (d == 0) {
        // A coordinate that does not move is inside for the whole span or for none of it.
        if (u < l || u >= h) to = from;
    } else if (d > 0) {
        // The first step at or past `lo` is (l - u) / d rounded up, written as a negated floor.
        // Starting 1.5 texels before 0 with a step of one texel gives -FloorDiv(-98304, 65536) =
        // 2, and step 2 is indeed at 0.5. The end is the first step at or past `hi`, found the
        // same way.
        from = std::max(from, -FloorDiv(u - l, d));
        to = std::min(to, -FloorDiv(u - h, d));
    } else {
        // Walking backwards, the span opens with the first step strictly below `hi` and closes
        // after the last one still at or above `lo`, hence a floor plus one for both.
        from = std::max(from, FloorDiv(u - h, -d) + 1);
        to = std::min(to, FloorDiv(u - l, -d) + 1);
    }
    // Keeps k0 <= from <= to <= k1 even when nothing fits. Quad relies on this: it narrows the
    // same span for u and then v, and the parts before, inside and after must still cover the row
    // once.
    from = std::clamp<std::int64_t>(from, k0, k1);
    to = std::clamp<std::int64_t>(to, from, k1);
    k0 = static_cast<int>(from);
    k1 = static_cast<int>(to);
}

#if defined(__SSE2__)
// Two bilinear samples at unclamped 16.16 coordinates, the same sums as Lerp (bit for bit): each channel as 16
// bits, (a (256 - f) + b f) >> 8 across both rows, then down.
ZUZEZ_PIXEL __m128i Across(__m128i pair, __m128i f, __m128i nf) noexcept {
    // `pair` holds the left texels of both samples in its low half and the right ones in its high
    // half, so the two unpacks line them up lane by lane.
    const __m128i zero = _mm_setzero_si128();
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(pair, zero), nf),
                                        _mm_mullo_epi16(_mm_unpackhi_epi8(pair, zero), f)),
                          8);
}
// Returns 16-bit channels, which the caller packs to bytes. Each sample reads a block of two by
// two texels, so both coordinates must come from a span that Unclamped has narrowed.
ZUZEZ_PIXEL __m128i SamplePair(const Bitmap& s, std::int32_t u0, std::int32_t v0, std::int32_t u1,
                               std::int32_t v1) noexcept {
    const Word* p0 = s.Row(v0 >> 16) + (u0 >> 16);
    const Word* p1 = s.Row(v1 >> 16) + (u1 >> 16);
    // Loads eight bytes: the texel and the one to its right, in a single read.
    auto two = [](const Word* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); };
    // [first texel of sample 0, of sample 1, second of 0, second of 1], in the upper row and the lower.
    const __m128i upper = _mm_unpacklo_epi32(two(p0), two(p1));
    const __m128i lower = _mm_unpacklo_epi32(two(p0 + s.pitch), two(p1 + s.pitch));
    // Takes the top eight bits of each fraction as the weight, as ClampedTap does. The low four
    // lanes serve the first sample and the high four the second.
    auto weights = [](std::int32_t a, std::int32_t b) {
        const short wa = static_cast<short>((a >> 8) & 0xff), wb = static_cast<short>((b >> 8) & 0xff);
        return _mm_set_epi16(wb, wb, wb, wb, wa, wa, wa, wa);
    };
    const __m128i full = _mm_set1_epi16(256);
    const __m128i fx = weights(u0, u1), fy = weights(v0, v1);
    const __m128i nfx = _mm_sub_epi16(full, fx), nfy = _mm_sub_epi16(full, fy);
    const __m128i top = Across(upper, fx, nfx), bottom = Across(lower, fx, nfx);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(top, nfy), _mm_mullo_epi16(bottom, fy)), 8);
}
#endif

#if defined(ZUZEZ_AVX2)
// Eight bilinear samples at a time along a row (steps k to `end`, all unclamped), the same sums as SamplePair:
// the four texels of each gathered, each channel as 16 bits, across both rows and then down. Returns the
// first step not sampled.
// (a (256 - f) + b f) >> 8 in 16-bit lanes.
ZUZEZ_WIDE __m256i MixEight(__m256i a, __m256i b, __m256i f, __m256i nf) noexcept {
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(a, nf), _mm256_mullo_epi16(b, f)), 8);
}

// Four bilinear samples as 16-bit channels, from the texel pairs (a texel and the one right of it) of their
// upper and lower rows, `at` texels into the bitmap.
ZUZEZ_WIDE __m256i SampleFour(const Word* upper, const Word* lower, const int* at, __m128i fx, __m128i fy) noexcept {
    auto pairs = [at](const Word* row, __m128i& left, __m128i& right) {
        auto two = [row, at](int k) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + at[k])); };
        const __m128 first = _mm_castsi128_ps(_mm_unpacklo_epi64(two(0), two(1)));
        const __m128 second = _mm_castsi128_ps(_mm_unpacklo_epi64(two(2), two(3)));
        // The even words are the left texels and the odd words the right ones, so each result
        // holds four texels in sample order.
        left = _mm_castps_si128(_mm_shuffle_ps(first, second, _MM_SHUFFLE(2, 0, 2, 0)));
        right = _mm_castps_si128(_mm_shuffle_ps(first, second, _MM_SHUFFLE(3, 1, 3, 1)));
    };
    __m128i a, b, c, d;
    pairs(upper, a, b);
    pairs(lower, c, d);
    // Each pixel's weight over its four channels.
    const __m256i spread = _mm256_setr_epi8(0, -1, 0, -1, 0, -1, 0, -1, 4, -1, 4, -1, 4, -1, 4, -1, 8, -1, 8, -1, 8, -1,
                                            8, -1, 12, -1, 12, -1, 12, -1, 12, -1);
    const __m256i full = _mm256_set1_epi16(256);
    // Each weight sits in the low byte of a 32-bit lane, and the shuffle copies it to the four
    // 16-bit lanes of its pixel. The shuffle cannot cross 128-bit halves, so the weights are put
    // in both: the lower half picks samples 0 and 1, the upper 2 and 3.
    const __m256i wx = _mm256_shuffle_epi8(_mm256_set_m128i(fx, fx), spread);
    const __m256i wy = _mm256_shuffle_epi8(_mm256_set_m128i(fy, fy), spread);
    const __m256i top = MixEight(_mm256_cvtepu8_epi16(a), _mm256_cvtepu8_epi16(b), wx, _mm256_sub_epi16(full, wx));
    const __m256i bottom = MixEight(_mm256_cvtepu8_epi16(c), _mm256_cvtepu8_epi16(d), wx, _mm256_sub_epi16(full, wx));
    return MixEight(top, bottom, wy, _mm256_sub_epi16(full, wy));
}

// Eight bilinear samples at a time along a row (steps k to `end`, all unclamped), the same sums as SamplePair:
// the texel pairs loaded where the row's steps land, each channel as 16 bits, across both rows and then down.
// Returns the first step not sampled.
__attribute__((target("avx2"))) int SampleEight(const Bitmap& s, std::int32_t u, std::int32_t du, std::int32_t v,
                                                std::int32_t dv, int k, int end, Word* out) noexcept {
    const __m256i iota = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i pitch = _mm256_set1_epi32(s.pitch), stepU = _mm256_set1_epi32(du), stepV = _mm256_set1_epi32(dv);
    const __m256i low = _mm256_set1_epi32(0xff);
    const Word* upper = s.pixels;
    const Word* lower = upper + s.pitch;
    // The aligned store below needs this 32-byte alignment and would fault without it.
    alignas(32) int at[8];
    for (; k + 8 <= end; k += 8) {
        // As Step does: wrapping 32-bit sums.
        const __m256i ks = _mm256_add_epi32(_mm256_set1_epi32(k), iota);
        const __m256i us = _mm256_add_epi32(_mm256_set1_epi32(u), _mm256_mullo_epi32(ks, stepU));
        const __m256i vs = _mm256_add_epi32(_mm256_set1_epi32(v), _mm256_mullo_epi32(ks, stepV));
        // Row times pitch plus column, counted in texels from the first pixel. The row below uses
        // the same offsets from a base one pitch further on, so one set serves both.
        _mm256_store_si256(
            reinterpret_cast<__m256i*>(at),
            _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(vs, 16), pitch), _mm256_srai_epi32(us, 16)));
        const __m256i fx = _mm256_and_si256(_mm256_srli_epi32(us, 8), low);
        const __m256i fy = _mm256_and_si256(_mm256_srli_epi32(vs, 8), low);
        const __m256i first = SampleFour(upper, lower, at, _mm256_castsi256_si128(fx), _mm256_castsi256_si128(fy));
        const __m256i second =
            SampleFour(upper, lower, at + 4, _mm256_extracti128_si256(fx, 1), _mm256_extracti128_si256(fy, 1));
        // Packing by halves leaves the samples as 0, 1, 4, 5, 2, 3, 6, 7. The permute trades the
        // two middle pairs to restore the order of the row.
        const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(first, second), _MM_SHUFFLE(3, 1, 2, 0));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), packed);
    }
    return k;
}
#endif

// Resample averages in this form so that a texel counts by its alpha. Otherwise the hidden colour
// of clear texels would bleed into the edges of a shrunken picture.
Word Premultiply(Word p) noexcept {
    Word a = p >> 24;
    if (a == 255) return p;
    return Div255((p & 0xffu) * a) | Div255(((p >> 8) & 0xffu) * a) << 8 | Div255(((p >> 16) & 0xffu) * a) << 16 |
           a << 24;
}

// 255 / a in 16.16 fixed point, for undoing premultiplication without a division per channel.
const std::array<Word, 256>& Reciprocals() {
    // Built on the first call and shared afterwards. Entry 0 stays zero, as there is no reciprocal
    // for it, and Unpremultiply returns before looking it up.
    static const std::array<Word, 256> table = [] {
        std::array<Word, 256> t{};
        for (Word a = 1; a < 256; ++a)
            t[a] = (255u * 65536u + a / 2) / a;
        return t;
    }();
    return table;
}

Word Unpremultiply(Word p, const std::array<Word, 256>& reciprocal) noexcept {
    Word a = p >> 24;
    // Alpha 255 needs no change. Alpha 0 has no colour to recover, so the whole word becomes zero.
    if (a == 255 || a == 0) return a ? p : 0;
    const Word k = reciprocal[a];
    // At alpha 128 the table holds 130560, so a stored 64 gives (64 * 130560 + 32768) >> 16 = 128.
    // The largest product, 255 times the entry for alpha 1, still fits 32 bits. The cap keeps a
    // channel larger than its alpha from spilling into the next one.
    auto ch = [k](Word v) { return std::min<Word>(255, (v * k + 32768u) >> 16); };
    return ch(p & 0xffu) | ch((p >> 8) & 0xffu) << 8 | ch((p >> 16) & 0xffu) << 16 | a << 24;
}

// Average of four premultiplied words.
inline Word Average4(Word a, Word b, Word c, Word d) noexcept {
    // Adds 2 to each lane so the division by four rounds: 10, 10, 11 and 11 make 44 >> 2 = 11. A
    // lane reaches at most 1022, and bits shifted down from the upper lane are masked off at the
    // end.
    Word rb = ((a & 0xff00ffu) + (b & 0xff00ffu) + (c & 0xff00ffu) + (d & 0xff00ffu) + 0x20002u) >> 2;
    Word ag = (((a >> 8) & 0xff00ffu) + ((b >> 8) & 0xff00ffu) + ((c >> 8) & 0xff00ffu) + ((d >> 8) & 0xff00ffu) +
               0x20002u) >>
              2;
    return (rb & 0xff00ffu) | (ag & 0xff00ffu) << 8;
}

} // namespace

// Starts on a new target and drops any earlier clip. The pixels are not copied, so they must stay
// valid for as long as drawing goes on.
void SoftwareRaster::Begin(Bitmap t, bool swapRedBlue) noexcept {
    target = t;
    swap = swapRedBlue;
    clip = {0, 0, t.width, t.height};
}

// The clip is always cut to the target. The drawing methods limit themselves by the clip alone, so
// this is what keeps their writes inside the buffer.
void SoftwareRaster::SetClip(const PixelRect* c) noexcept {
    PixelRect whole{0, 0, target.width, target.height};
    clip = c ? Intersect(*c, whole) : whole;
}

void SoftwareRaster::Fill(PixelRect rect, Pixel color, bool blend) noexcept {
    rect = Intersect(rect, clip);
    // A clear colour changes nothing when blended, but without blending it must go on, since
    // storing it is how an area is erased.
    if (rect.Empty() || (blend && color.a == 0)) return;
    Word p = static_cast<Word>(color.r) | static_cast<Word>(color.g) << 8 | static_cast<Word>(color.b) << 16 |
             static_cast<Word>(color.a) << 24;
    if (swap) p = SwapRedBlue(p);
    if (!blend || color.a == 255) {
        for (int y = rect.y0; y < rect.y1; ++y)
            std::fill(target.Row(y) + rect.x0, target.Row(y) + rect.x1, p);
        return;
    }
    // The source part of the blend is the same for every pixel.
    const Word a = color.a, na = 255 - a;
    // Over's sum split in two, with the rounding halves folded into the fixed part. White at alpha
    // 128 over black gives 255 * 128 + 128 = 32768 and ends as 128, the same as Over.
    const Word rb = (p & 0xff00ffu) * a + 0x800080u, g = ((p >> 8) & 0xffu) * a + 0x80u;
    for (int y = rect.y0; y < rect.y1; ++y) {
        Word* row = target.Row(y);
        for (int x = rect.x0; x < rect.x1; ++x) {
            Word d = row[x];
            Word orb = rb + (d & 0xff00ffu) * na;
            orb = ((orb + ((orb >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
            Word og = g + ((d >> 8) & 0xffu) * na;
            og = ((og + (og >> 8)) >> 8) & 0xffu;
            row[x] = orb | og << 8 | (a + Div255((d >> 24) * na)) << 24;
        }
    }
}

// Draws an upright picture, stretched from `region` to `dest`. A region on whole texels, of the
// same size as `dest` and inside the source, is taken texel for texel; anything else is resampled
// with bilinear taps. Both ways step from `dest`, not from the clipped part, so a clip does not
// shift the picture.
void SoftwareRaster::Draw(const Bitmap& source, TexelRect region, PixelRect dest, Pixel tint, bool blend) {
    PixelRect out = Intersect(dest, clip);
    if (out.Empty() || !source.pixels || source.width <= 0 || source.height <= 0) return;
    if (blend && tint.a == 0) return;
    const Tint t{tint.r, tint.g, tint.b, tint.a};
    const bool color = tint.r != 255 || tint.g != 255 || tint.b != 255, alpha = tint.a != 255;
    const int sx = static_cast<int>(region.x), sy = static_cast<int>(region.y);
    const bool exact = region.x == static_cast<float>(sx) && region.y == static_cast<float>(sy) &&
                       region.width == static_cast<float>(dest.Width()) &&
                       region.height == static_cast<float>(dest.Height()) && sx >= 0 && sy >= 0 &&
                       sx + dest.Width() <= source.width && sy + dest.Height() <= source.height;
    if (exact) {
        WithFlags(swap, color, alpha, blend, [&](auto S, auto C, auto A, auto B) {
            for (int y = out.y0; y < out.y1; ++y) {
                // Skips as many texels as the clip cut off at the left and the top, so each
                // remaining pixel keeps its own texel.
                const Word* s = source.Row(sy + y - dest.y0) + sx + (out.x0 - dest.x0);
                Word* d = target.Row(y) + out.x0;
                const int n = out.x1 - out.x0;
                int i = 0;
#if defined(__SSE2__)
                if constexpr (B()) {
                    // BlendRow looks at the tint itself and handles the whole row, so the colour
                    // and alpha flags are not needed on this path.
                    BlendRow<S()>(d, s, n, t, avx2);
                    continue;
                }
#endif
                if constexpr (B() && !C() && !A()) {
                    // Runs of four wholly opaque or wholly clear texels skip the per-pixel choice.
                    for (; i + 4 <= n; i += 4) {
                        // The AND has alpha 255 only if all four texels have it, and the OR has
                        // alpha 0 only if all four are clear. One test each thus covers the group.
                        const Word all = s[i] & s[i + 1] & s[i + 2] & s[i + 3];
                        const Word any = s[i] | s[i + 1] | s[i + 2] | s[i + 3];
                        if ((all >> 24) == 0xffu) {
                            for (int k = 0; k < 4; ++k)
                                d[i + k] = S() ? SwapRedBlue(s[i + k]) : s[i + k];
                        } else if ((any >> 24) != 0) {
                            for (int k = 0; k < 4; ++k)
                                Put<S(), false, false, true>(d + i + k, s[i + k], t);
                        }
                    }
                }
                for (; i < n; ++i)
                    Put<S(), C(), A(), B()>(d + i, s[i], t);
            }
        });
        return;
    }
    // Texels the region may read, so a cell of a sliced picture never takes its neighbour's colour.
    const int loX = std::clamp(static_cast<int>(std::floor(region.x)), 0, source.width - 1);
    // The end is rounded up and then made inclusive: a region from 1.5 with width 3 ends at 4.5
    // and may read texels 1 to 4. The clamp to loX leaves at least one texel for a very thin
    // region.
    const int hiX = std::clamp(static_cast<int>(std::ceil(region.x + region.width)) - 1, loX, source.width - 1);
    const int loY = std::clamp(static_cast<int>(std::floor(region.y)), 0, source.height - 1);
    const int hiY = std::clamp(static_cast<int>(std::ceil(region.y + region.height)) - 1, loY, source.height - 1);
    const float kx = region.width / static_cast<float>(dest.Width());
    const float ky = region.height / static_cast<float>(dest.Height());
    const int n = out.x1 - out.x0;
    columns.resize(static_cast<std::size_t>(n) * 2);
    columnWeights.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Maps pixel centres to texel centres, hence the two halves. Enlarged twice from 0, kx is
        // 0.5: pixel 0 lands at -0.25 and is clamped to texel 0, pixel 1 lands at 0.25 and takes
        // weight 64 of texel 1.
        Tap tap = TapAt(region.x + (static_cast<float>(out.x0 + i - dest.x0) + 0.5f) * kx - 0.5f, loX, hiX);
        columns[2 * i] = tap.index;
        columns[2 * i + 1] = tap.next;
        columnWeights[i] = static_cast<std::uint16_t>(tap.weight);
    }
    // Separable: each source row is resampled across once and kept while the rows below still read it (an
    // enlarged picture reads each one for several rows), then rows are mixed downwards.
    for (auto& r : rows) {
        // The cached rows belong to the previous call's source and columns, so they must be
        // forgotten. -1 matches no row, as the taps are clamped to 0 or more.
        r.index = -1;
        r.pixels.resize(static_cast<std::size_t>(n));
    }
    mixed.resize(static_cast<std::size_t>(n));
    auto across = [&](int index, int keep) -> const Word* {
        for (auto& r : rows)
            if (r.index == index) return r.pixels.data();
        // Overwrites the row that is not `keep`. Going from rows 3 and 4 to rows 4 and 5, row 4 is
        // found as it is and row 5 replaces row 3.
        Row& r = rows[0].index == keep ? rows[1] : rows[0];
        r.index = index;
        const Word* s = source.Row(index);
        for (int i = 0; i < n; ++i) {
            const Word w = columnWeights[i];
            r.pixels[i] = w ? Lerp(s[columns[2 * i]], s[columns[2 * i + 1]], w) : s[columns[2 * i]];
        }
        return r.pixels.data();
    };
    WithFlags(swap, color, alpha, blend, [&](auto S, auto C, auto A, auto B) {
        for (int y = out.y0; y < out.y1; ++y) {
            Tap ty = TapAt(region.y + (static_cast<float>(y - dest.y0) + 0.5f) * ky - 0.5f, loY, hiY);
            const Word* r0 = across(ty.index, ty.next);
            // Naming the first row as the one to keep is what leaves r0 valid through this second
            // call. With weight 0 the lower row is not needed and is not resampled.
            const Word* r1 = ty.weight ? across(ty.next, ty.index) : r0;
            Word* d = target.Row(y) + out.x0;
#if defined(__SSE2__)
            if constexpr (B()) {
                const Word* row = r0;
                if (ty.weight) {
                    for (int i = 0; i < n; ++i)
                        mixed[i] = Lerp(r0[i], r1[i], ty.weight);
                    row = mixed.data();
                }
                BlendRow<S()>(d, row, n, t, avx2);
                continue;
            }
#endif
            if (ty.weight) {
                for (int i = 0; i < n; ++i)
                    Put<S(), C(), A(), B()>(d + i, Lerp(r0[i], r1[i], ty.weight), t);
            } else {
                for (int i = 0; i < n; ++i)
                    Put<S(), C(), A(), B()>(d + i, r0[i], t);
            }
        }
    });
}

// Draws a parallelogram row by row. Corners 0, 1 and 3 define it, and corner 2 matters only for
// the bounding box. `clear` must cover nothing but zero-alpha texels of `source`, since pixels
// sampled wholly inside it are left undrawn when blending.
void SoftwareRaster::Quad(const float (&x)[4], const float (&y)[4], const Bitmap* source, TexelRect region, Pixel tint,
                          bool blend, PixelRect clear) {
    if (blend && tint.a == 0) return;
    if (source && (!source->pixels || source->width <= 0 || source->height <= 0)) return;
    // p = c0 + s (c3 - c0) + t (c1 - c0); s and t from p by the inverse.
    const float ax = x[3] - x[0], ay = y[3] - y[0], bx = x[1] - x[0], by = y[1] - y[0];
    const float det = ax * by - ay * bx;
    // A flat quad has no inverse. The negated test also turns away NaN corners, which would
    // otherwise reach the conversions to integers.
    if (!(std::abs(det) > 1e-6f)) return;
    const float isx = by / det, isy = -bx / det, itx = -ay / det, ity = ax / det;
    PixelRect box{static_cast<int>(std::floor(std::min({x[0], x[1], x[2], x[3]}))),
                  static_cast<int>(std::floor(std::min({y[0], y[1], y[2], y[3]}))),
                  static_cast<int>(std::ceil(std::max({x[0], x[1], x[2], x[3]}))) + 1,
                  static_cast<int>(std::ceil(std::max({y[0], y[1], y[2], y[3]}))) + 1};
    box = Intersect(box, clip);
    if (box.Empty()) return;
    const Tint t{tint.r, tint.g, tint.b, tint.a};
    int loX = 0, hiX = 0, loY = 0, hiY = 0;
    if (source) {
        loX = std::clamp(static_cast<int>(std::floor(region.x)), 0, source->width - 1);
        hiX = std::clamp(static_cast<int>(std::ceil(region.x + region.width)) - 1, loX, source->width - 1);
        loY = std::clamp(static_cast<int>(std::floor(region.y)), 0, source->height - 1);
        hiY = std::clamp(static_cast<int>(std::ceil(region.y + region.height)) - 1, loY, source->height - 1);
    }
    const bool color = tint.r != 255 || tint.g != 255 || tint.b != 255, alpha = tint.a != 255;
    const Word flat = static_cast<Word>(tint.r) | static_cast<Word>(tint.g) << 8 | static_cast<Word>(tint.b) << 16 |
                      static_cast<Word>(tint.a) << 24;
    // Without a source the tint is itself the colour drawn, so the tint flags are switched off;
    // otherwise it would be multiplied by itself.
    WithFlags(swap, source && color, source && alpha, blend, [&](auto S, auto C, auto A, auto B) {
        for (int py = box.y0; py < box.y1; ++py) {
            const float cy = static_cast<float>(py) + 0.5f - y[0];
            // s = isx * cx + isy * cy and t = itx * cx + ity * cy must both lie in [0, 1): the span of cx.
            float lo = -1e30f, hi = 1e30f;
            auto bound = [&](float k, float c) { // 0 <= k * cx + c < 1
                // The coordinate hardly changes along this row, so the row is wholly in or out.
                // Dividing by such a k would blow up. Pulling `hi` below `lo` makes the test after
                // both bounds skip the row.
                if (std::abs(k) < 1e-12f) {
                    if (c < 0 || c >= 1) hi = lo - 1;
                    return;
                }
                // a and b are where the coordinate reaches 0 and 1. With a negative k it reaches 1
                // first, so the two trade places.
                float a = -c / k, b = (1 - c) / k;
                if (k > 0) {
                    lo = std::max(lo, a);
                    hi = std::min(hi, b);
                } else {
                    lo = std::max(lo, b);
                    hi = std::min(hi, a);
                }
            };
            bound(isx, isy * cy);
            bound(itx, ity * cy);
            if (!(hi > lo)) continue;
            // Pixel centres px + 0.5 - x[0] in [lo, hi).
            int first = std::max(box.x0, static_cast<int>(std::ceil(lo + x[0] - 0.5f)));
            // Both ends round the same way, so spans that meet at one value share no pixel. With
            // the bound at 10.5, ceil(10.0) = 10: pixel 10 is in when that is the start and out
            // when it is the end.
            int last = std::min(box.x1, static_cast<int>(std::ceil(hi + x[0] - 0.5f)));
            if (first >= last) continue;
            Word* row = target.Row(py);
            if (!source) {
                for (int px = first; px < last; ++px)
                    Put<S(), false, false, B()>(row + px, flat, t);
                continue;
            }
            // Texel coordinates in 16.16 fixed point, stepped along the row.
            const float cx = static_cast<float>(first) + 0.5f - x[0];
            const float s = isx * cx + isy * cy, tt = itx * cx + ity * cy;
            auto fixed = [](float f) { return static_cast<std::int32_t>(std::lround(f * 65536.f)); };
            std::int32_t u = fixed(region.x + s * region.width - 0.5f), du = fixed(isx * region.width);
            // t grows from corner 0 towards corner 1, the upper side, while texel rows count
            // downwards. Hence 1 - tt here and the minus sign in the step.
            std::int32_t v = fixed(region.y + (1 - tt) * region.height - 0.5f), dv = fixed(-itx * region.height);
            // Sampled into a row first, then tinted and blended as Draw does. The pixels whose taps need no
            // clamping (both texels inside the region on each axis) are one span of the row.
            const int n = last - first;
            // Only grows, so rows of changing length do not resize it each time. Its size may
            // therefore exceed n, and words past n are left from earlier rows.
            if (mixed.size() < static_cast<std::size_t>(n)) mixed.resize(static_cast<std::size_t>(n));
            Word* sampled = mixed.data();
            // After both calls the row has three parts: up to inside0 and from inside1 on the taps
            // need clamping, between them they do not. Unclamped only narrows, so the second call
            // gives the overlap of both axes.
            int inside0 = 0, inside1 = n;
            Unclamped(u, du, loX, hiX, inside0, inside1);
            Unclamped(v, dv, loY, hiY, inside0, inside1);
            // Blending leaves alone the pixels whose taps all lie in the source's clear middle: one span too.
            int skip0 = inside1, skip1 = inside1;
            if constexpr (B()) {
                const PixelRect& c = clear;
                int c0 = inside0, c1 = inside1;
                // A tap reads two texels on each axis, so a clear area thinner than two cannot
                // hold one. The bounds passed below stop one short of its end for the same reason.
                if (c.Width() >= 2 && c.Height() >= 2) {
                    Unclamped(u, du, c.x0, c.x1 - 1, c0, c1);
                    Unclamped(v, dv, c.y0, c.y1 - 1, c0, c1);
                    if (c0 < c1) {
                        skip0 = c0;
                        skip1 = c1;
                    }
                }
            }
            int k = 0;
            auto clamped = [&](int end) {
                for (; k < end; ++k) {
                    const std::int32_t uk = Step(u, du, k), vk = Step(v, dv, k);
                    sampled[k] = Sample(*source, ClampedTap(uk, loX, hiX), ClampedTap(vk, loY, hiY));
                }
            };
            auto unclamped = [&](int end) {
#if defined(ZUZEZ_AVX2)
                if (avx2) k = SampleEight(*source, u, du, v, dv, k, end, sampled);
#endif
#if defined(__SSE2__)
                for (; k + 4 <= end; k += 4) {
                    const __m128i a =
                        SamplePair(*source, Step(u, du, k), Step(v, dv, k), Step(u, du, k + 1), Step(v, dv, k + 1));
                    const __m128i b = SamplePair(*source, Step(u, du, k + 2), Step(v, dv, k + 2), Step(u, du, k + 3),
                                                 Step(v, dv, k + 3));
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(sampled + k), _mm_packus_epi16(a, b));
                }
#endif
                for (; k < end; ++k) {
                    const std::int32_t uk = Step(u, du, k), vk = Step(v, dv, k);
                    sampled[k] = Sample(*source, {uk >> 16, (uk >> 16) + 1, static_cast<Word>((uk >> 8) & 0xff)},
                                        {vk >> 16, (vk >> 16) + 1, static_cast<Word>((vk >> 8) & 0xff)});
                }
            };
            // These calls share k and must run in this order, each going on where the last one
            // stopped. The words from skip0 to skip1 are not sampled and hold old data, so the
            // blending below must not read them.
            clamped(inside0);
            unclamped(skip0);
            // Jumps over the clear span. When there is none, skip0 and skip1 both equal inside1,
            // so k is already there and the next call does nothing.
            k = std::max(k, skip1);
            unclamped(inside1);
            clamped(n);
#if defined(__SSE2__)
            if constexpr (B()) {
                BlendRow<S()>(row + first, sampled, skip0, t, avx2);
                BlendRow<S()>(row + first + skip1, sampled + skip1, n - skip1, t, avx2);
                continue;
            }
#endif
            for (int i = 0; i < n; ++i)
                if (i < skip0 || i >= skip1) Put<S(), C(), A(), B()>(row + first + i, sampled[i], t);
        }
    });
}

// Draws each triangle by testing the pixel centres of its bounding box against three edge
// functions, then mixing colour and texture position by the same values. The result is always
// blended. Up to two spare indices at the end are ignored.
void SoftwareRaster::Triangles(const RasterVertex* v, int vertexCount, const int* indices, int indexCount,
                               const Bitmap* source) {
    // Fixed point at 1/256 pixel: the edge tests are exact, so a pixel on an edge two triangles share is
    // drawn by exactly one of them.
    constexpr int Sub = 256;
    auto fixed = [](float f) { return static_cast<std::int64_t>(std::lround(f * Sub)); };
    for (int k = 0; k + 2 < indexCount; k += 3) {
        int ia = indices[k], ib = indices[k + 1], ic = indices[k + 2];
        // A triangle with an index outside the vertices is left out, so the reads below stay
        // within the array.
        if (ia < 0 || ib < 0 || ic < 0 || ia >= vertexCount || ib >= vertexCount || ic >= vertexCount) continue;
        const RasterVertex* p[3] = {&v[ia], &v[ib], &v[ic]};
        std::int64_t X[3], Y[3];
        for (int i = 0; i < 3; ++i) {
            X[i] = fixed(p[i]->x);
            Y[i] = fixed(p[i]->y);
        }
        // Twice the signed area. Zero means the corners lie on one line, which covers nothing and
        // would divide by zero below.
        std::int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
        if (area == 0) continue;
        if (area < 0) { // one winding for all
            // The vertex pointers are swapped along with the coordinates, so colours and texture
            // positions stay with their corners.
            std::swap(p[1], p[2]);
            std::swap(X[1], X[2]);
            std::swap(Y[1], Y[2]);
            area = -area;
        }
        PixelRect box{static_cast<int>(std::floor(static_cast<double>(std::min({X[0], X[1], X[2]})) / Sub)),
                      static_cast<int>(std::floor(static_cast<double>(std::min({Y[0], Y[1], Y[2]})) / Sub)),
                      static_cast<int>(std::ceil(static_cast<double>(std::max({X[0], X[1], X[2]})) / Sub)) + 1,
                      static_cast<int>(std::ceil(static_cast<double>(std::max({Y[0], Y[1], Y[2]})) / Sub)) + 1};
        box = Intersect(box, clip);
        if (box.Empty()) continue;
        // Edge i runs from corner i+1 to corner i+2; its function is positive inside. A pixel centre exactly
        // on an edge belongs to the triangle only for a top or left edge (y down).
        std::int64_t A[3], B[3], C[3];
        for (int i = 0; i < 3; ++i) {
            int j = (i + 1) % 3, l = (i + 2) % 3;
            A[i] = Y[j] - Y[l];
            B[i] = X[l] - X[j];
            C[i] = X[j] * Y[l] - X[l] * Y[j];
            // With this winding, A > 0 is an edge that runs up the screen, a left one, and A == 0
            // with B > 0 one that runs to the right, a top one. Two triangles run along a shared
            // edge in opposite directions, so just one of them owns it.
            bool topLeft = A[i] > 0 || (A[i] == 0 && B[i] > 0);
            if (!topLeft) C[i] -= 1; // excludes exact zeros
        }
        const bool flat = p[0]->color == p[1]->color && p[1]->color == p[2]->color;
        const float inv = 1.f / static_cast<float>(area);
        const float sw = source ? static_cast<float>(source->width) : 0,
                    sh = source ? static_cast<float>(source->height) : 0;
        Tint t{p[0]->color.r, p[0]->color.g, p[0]->color.b, p[0]->color.a};
        // The tint may differ at each pixel, so both tint flags stay on and only the channel order
        // varies.
        WithFlags(swap, true, true, true, [&](auto S, auto Cc, auto Aa, auto Bb) {
            for (int y = box.y0; y < box.y1; ++y) {
                // Pixel centres in the same fixed point: row 10 is at 10 * 256 + 128 = 2688.
                const std::int64_t py = static_cast<std::int64_t>(y) * Sub + Sub / 2;
                Word* row = target.Row(y);
                for (int x = box.x0; x < box.x1; ++x) {
                    const std::int64_t px = static_cast<std::int64_t>(x) * Sub + Sub / 2;
                    std::int64_t e0 = A[0] * px + B[0] * py + C[0];
                    std::int64_t e1 = A[1] * px + B[1] * py + C[1];
                    std::int64_t e2 = A[2] * px + B[2] * py + C[2];
                    // The OR is negative as soon as one of the three is, so one comparison does
                    // for three edges.
                    if ((e0 | e1 | e2) < 0) continue;
                    // Edge i lies opposite corner i, so its value over the area is that corner's
                    // weight. The third is taken as the rest, so that the three add up to 1.
                    float w0 = static_cast<float>(e0) * inv, w1 = static_cast<float>(e1) * inv, w2 = 1 - w0 - w1;
                    if (!flat) {
                        auto mix = [&](std::uint8_t Pixel::*c) {
                            float m = w0 * (p[0]->color.*c) + w1 * (p[1]->color.*c) + w2 * (p[2]->color.*c);
                            // Rounding in the weights can carry a mix slightly past its ends, so
                            // it is clamped before it becomes a byte.
                            return static_cast<Word>(std::clamp(m + 0.5f, 0.f, 255.f));
                        };
                        t = {mix(&Pixel::r), mix(&Pixel::g), mix(&Pixel::b), mix(&Pixel::a)};
                    }
                    Word s;
                    if (source) {
                        float u = (w0 * p[0]->u + w1 * p[1]->u + w2 * p[2]->u) * sw - 0.5f;
                        float vv = (w0 * p[0]->v + w1 * p[1]->v + w2 * p[2]->v) * sh - 0.5f;
                        s = Sample(*source, TapAt(u, 0, source->width - 1), TapAt(vv, 0, source->height - 1));
                    } else {
                        // White, so that the tint alone gives the vertex colours.
                        s = 0xffffffffu;
                    }
                    Put<S(), Cc(), Aa(), Bb()>(row + x, s, t);
                }
            }
        });
    }
}

// Makes a copy of `region` at the given size, in the source's channel order. It works on
// premultiplied texels: they are halved while far too large, sampled once at the final size, and
// then turned back. Target and clip are not used, so it needs no Begin.
void SoftwareRaster::Resample(const Bitmap& source, TexelRect region, int width, int height,
                              std::vector<std::uint32_t>& out) {
    // The output gets its size and is cleared before any check, so unusable input yields
    // transparent black. Negative sizes count as zero.
    out.assign(static_cast<std::size_t>(std::max(0, width)) * static_cast<std::size_t>(std::max(0, height)), 0);
    if (width <= 0 || height <= 0 || !source.pixels || source.width <= 0 || source.height <= 0) return;
    // The texels the region covers, premultiplied.
    const int x0 = std::clamp(static_cast<int>(std::floor(region.x)), 0, source.width - 1);
    const int y0 = std::clamp(static_cast<int>(std::floor(region.y)), 0, source.height - 1);
    const int x1 = std::clamp(static_cast<int>(std::ceil(region.x + region.width)), x0 + 1, source.width);
    const int y1 = std::clamp(static_cast<int>(std::ceil(region.y + region.height)), y0 + 1, source.height);
    int w = x1 - x0, h = y1 - y0;
    // The working pictures and taps are kept between calls: copies are made while the game runs.
    std::vector<Word>& buffer = scratch[0];
    std::vector<Word>& half = scratch[1];
    buffer.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            buffer[static_cast<std::size_t>(y) * w + x] = Premultiply(source.Row(y0 + y)[x0 + x]);
    float rx = region.x - static_cast<float>(x0), ry = region.y - static_cast<float>(y0);
    float rw = region.width, rh = region.height;
    // Halved while it is twice the wanted size or more: a bilinear tap alone would skip texels.
    while (rw >= 2.f * static_cast<float>(width) || rh >= 2.f * static_cast<float>(height)) {
        // Each axis halves on its own. For 100 texels wanted at 20 the width goes 100, 50, 25 and
        // stops, as 25 is below 40, which leaves 1.25 texels a pixel for the taps. An axis down to
        // one texel stops too, and the loop ends when neither can halve.
        const bool hx = rw >= 2.f * static_cast<float>(width) && w >= 2;
        const bool hy = rh >= 2.f * static_cast<float>(height) && h >= 2;
        if (!hx && !hy) break;
        const int nw = hx ? (w + 1) / 2 : w, nh = hy ? (h + 1) / 2 : h;
        half.resize(static_cast<std::size_t>(nw) * static_cast<std::size_t>(nh));
        auto at = [&](int x, int y) {
            // An odd size rounds up when halved, so the last column or row has no partner. The
            // clamp pairs it with itself.
            return buffer[static_cast<std::size_t>(std::min(y, h - 1)) * w + std::min(x, w - 1)];
        };
        for (int y = 0; y < nh; ++y) {
            for (int x = 0; x < nw; ++x) {
                int sx = hx ? 2 * x : x, sy = hy ? 2 * y : y;
                // When just one axis is halved, each texel is passed twice, so the average of four
                // is that of the two.
                half[static_cast<std::size_t>(y) * nw + x] =
                    Average4(at(sx, sy), at(hx ? sx + 1 : sx, sy), at(sx, hy ? sy + 1 : sy),
                             at(hx ? sx + 1 : sx, hy ? sy + 1 : sy));
            }
        }
        // Afterwards `buffer` again holds the current picture and `half` is free for the next
        // round. The region is scaled along with it below, so it keeps pointing at the same part.
        buffer.swap(half);
        if (hx) {
            rx /= 2;
            rw /= 2;
        }
        if (hy) {
            ry /= 2;
            rh /= 2;
        }
        w = nw;
        h = nh;
    }
    Bitmap premultiplied{buffer.data(), w, h, w};
    const float kx = rw / static_cast<float>(width), ky = rh / static_cast<float>(height);
    std::vector<int>& taps = scratchTaps; // index, next, weight of each column
    taps.resize(static_cast<std::size_t>(width) * 3);
    for (int x = 0; x < width; ++x) {
        // The same centre mapping as in Draw, worked out once for the columns and reused for every
        // row.
        const Tap tap = TapAt(rx + (static_cast<float>(x) + 0.5f) * kx - 0.5f, 0, w - 1);
        taps[3 * x] = tap.index;
        taps[3 * x + 1] = tap.next;
        taps[3 * x + 2] = static_cast<int>(tap.weight);
    }
    const auto& reciprocal = Reciprocals();
    for (int y = 0; y < height; ++y) {
        Tap ty = TapAt(ry + (static_cast<float>(y) + 0.5f) * ky - 0.5f, 0, h - 1);
        Word* row = out.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x)
            row[x] = Unpremultiply(
                Sample(premultiplied, {taps[3 * x], taps[3 * x + 1], static_cast<Word>(taps[3 * x + 2])}, ty),
                reciprocal);
    }
    // A large picture's working copies are not kept.
    constexpr std::size_t MaxKept = 512 * 512;
    // Swapping with an empty vector gives the memory back, which clearing would not. The limit is
    // 262144 words, 1 MiB for each buffer.
    for (auto& v : scratch)
        if (v.capacity() > MaxKept) std::vector<Word>().swap(v);
}

bool SoftwareRaster::HasAvx2() noexcept {
#if defined(ZUZEZ_AVX2)
    // The processor is asked once and the answer kept, so calling this often costs little.
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
#else
    return false;
#endif
}

// Finds a rectangle of zero-alpha texels around the middle texel, or an empty one if that texel is
// not clear. It grows a row at a time and keeps the largest it passes through, which need not be
// the largest there is.
PixelRect SoftwareRaster::ClearMiddle(const Bitmap& b) noexcept {
    if (!b.pixels || b.width < 2 || b.height < 2) return {};
    const int cx = b.width / 2, cy = b.height / 2;
    auto clear = [&b](int x, int y) { return (b.Row(y)[x] >> 24) == 0; };
    if (!clear(cx, cy)) return {};
    // The clear run of a row around the middle column, inside [l, r); false when the middle texel is not clear.
    int l = 0, r = b.width;
    auto run = [&](int y, int& from, int& to) {
        if (!clear(cx, y)) return false;
        from = cx;
        to = cx + 1;
        // The run stays inside the current l and r, so the rectangle can only narrow as it grows.
        // That is what keeps the rows already taken clear over its whole width.
        while (from > l && clear(from - 1, y))
            --from;
        while (to < r && clear(to, y))
            ++to;
        return true;
    };
    int from = 0, to = 0;
    // Measured over the full width as a start. The result need not be checked, as the middle texel
    // is already known to be clear.
    run(cy, from, to);
    l = from;
    r = to;
    int top = cy, bottom = cy + 1;
    PixelRect best{l, top, r, bottom};
    auto area = [](const PixelRect& p) { return static_cast<long long>(p.Width()) * p.Height(); };
    // Grown by the wider of the rows above and below while either is clear in the middle.
    for (;;) {
        int ul = 0, ur = 0, dl = 0, dr = 0;
        const bool up = top > 0 && run(top - 1, ul, ur);
        const bool down = bottom < b.height && run(bottom, dl, dr);
        if (!up && !down) break;
        // Takes the side that keeps more width, and the upper one on a tie. Each pass adds one
        // row, so the loop ends at the latest when both borders are reached.
        if (up && (!down || ur - ul >= dr - dl)) {
            --top;
            l = ul;
            r = ur;
        } else {
            ++bottom;
            l = dl;
            r = dr;
        }
        const PixelRect grown{l, top, r, bottom};
        // Growing can shrink the area: from 10 by 1 to 6 by 2 gains, 12 over 10, but 3 by 3 is
        // only 9. The best is remembered while growth goes on, since later rows may still make up
        // for the loss.
        if (area(grown) > area(best)) best = grown;
    }
    return best;
}

// ANDs each row together and checks alpha once a row, so a picture with a see-through texel near
// the top is settled early. A bitmap without any rows counts as opaque.
bool SoftwareRaster::Opaque(const Bitmap& b) noexcept {
    for (int y = 0; y < b.height; ++y) {
        const Word* row = b.Row(y);
        Word all = 0xffffffffu;
        for (int x = 0; x < b.width; ++x)
            all &= row[x];
        if ((all >> 24) != 0xffu) return false;
    }
    return true;
}

} // namespace Platform::Rendering::detail
