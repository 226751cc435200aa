/*
 * Blends runs of ARGB pixels, either from a source row or of a single colour. Both functions take
 * four pixels at a time where SSE2 is there and leave the last few, or the whole run without it,
 * to BlendPixel. The two paths use the same sums and the same rounding, so a pixel's result does
 * not depend on where in the run it falls; a change to one has to be made in the other.
 */
#include "engine/render/SoftSpan.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Engine {

namespace {

// x / 255 rounded, for x in 0..65025.
inline Uint32 Div255(Uint32 x) {
    // Division by shifts alone. For 65025 the sum is 65153, adding its own high byte 254 gives
    // 65407, and the shift gives 255.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Alpha is scaled like the colours: 128 under a tint alpha of 128 becomes 64.
inline Uint32 TintPixel(Uint32 s, SDL_Color c) {
    return (Div255((s >> 24) * c.a) << 24) | (Div255(((s >> 16) & 0xFF) * c.r) << 16) |
           (Div255(((s >> 8) & 0xFF) * c.g) << 8) | Div255((s & 0xFF) * c.b);
}

// The weights a and ia add up to 255, so no sum passes 65025, the top of Div255's range. A channel
// of 200 at alpha 128 over 100 gives 25600 + 12700 = 38300, which rounds to 150.
inline Uint32 BlendPixel(Uint32 d, Uint32 s) {
    const Uint32 a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    const Uint32 ia = 255 - a;
    return (Div255(255 * a + (d >> 24) * ia) << 24) |
           (Div255(((s >> 16) & 0xFF) * a + ((d >> 16) & 0xFF) * ia) << 16) |
           (Div255(((s >> 8) & 0xFF) * a + ((d >> 8) & 0xFF) * ia) << 8) |
           Div255((s & 0xFF) * a + (d & 0xFF) * ia);
}

inline bool IsWhite(SDL_Color c) {
    return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
}

#if defined(__SSE2__)
// The same steps in unsigned 16-bit lanes. The largest value on the way is 65407, so nothing
// wraps.
inline __m128i Div255(__m128i x) {
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Each pixel's alpha in all four of its 16-bit channels.
inline __m128i Alphas(__m128i px16) {
    // Alpha is the highest of a pixel's four lanes, and 0xFF picks lane 3 for all four places.
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, 0xFF), 0xFF);
}

// Two pixels (16-bit channels) of `s` over `d`; the source's alpha lane is
// taken as full so the same sum gives a + da * (1 - a).
inline __m128i Blend16(__m128i s, __m128i d, __m128i a) {
    const __m128i fullAlpha = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
    s = _mm_or_si128(s, fullAlpha);
    // Keeping only the low 16 bits of each product loses nothing, as neither the products nor
    // their sum pass 65025.
    return Div255(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, ia)));
}
#endif

}  // namespace

void BlendSpan(Uint32* dst, const Uint32* src, int n, SDL_Color tint) {
    const bool white = IsWhite(tint);
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i tint16 =
        _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
    // Loads and stores are the unaligned kind because a span can start at any pixel. With n = 10,
    // two rounds do 8 pixels and the last loop does 2.
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        if (!white) {
            const __m128i lo = Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), tint16));
            const __m128i hi = Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), tint16));
            s = _mm_packus_epi16(lo, hi);
        }
        const __m128i alpha = _mm_and_si128(s, alphaMask);
        // Tested after tinting, so a tint that clears the pixels is caught as well. This and the
        // opaque case below only save work: the full sum gives the same pixels.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
        auto* out = reinterpret_cast<__m128i*>(dst + i);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xFFFF) {
            _mm_storeu_si128(out, s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(out);
        const __m128i slo = _mm_unpacklo_epi8(s, zero), shi = _mm_unpackhi_epi8(s, zero);
        const __m128i lo = Blend16(slo, _mm_unpacklo_epi8(d, zero), Alphas(slo));
        const __m128i hi = Blend16(shi, _mm_unpackhi_epi8(d, zero), Alphas(shi));
        _mm_storeu_si128(out, _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) dst[i] = BlendPixel(dst[i], white ? src[i] : TintPixel(src[i], tint));
}

void FillSpan(Uint32* dst, int n, SDL_Color color) {
    const Uint32 s =
        (Uint32{color.a} << 24) | (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | color.b;
    if (color.a == 255) {
        std::fill(dst, dst + n, s);
        return;
    }
    if (color.a == 0) return;
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // The source's side of the sum is the same for the whole run, so it is worked out once.
    // Products above 32767 turn negative as short but keep their bits, and Div255 reads the lanes
    // as unsigned.
    const int a = color.a;
    // The source's share of each channel, alpha taken as full (see Blend16).
    const __m128i share =
        _mm_set_epi16(static_cast<short>(255 * a), static_cast<short>(color.r * a),
                      static_cast<short>(color.g * a), static_cast<short>(color.b * a),
                      static_cast<short>(255 * a), static_cast<short>(color.r * a),
                      static_cast<short>(color.g * a), static_cast<short>(color.b * a));
    const __m128i ia = _mm_set1_epi16(static_cast<short>(255 - a));
    for (; i + 4 <= n; i += 4) {
        auto* out = reinterpret_cast<__m128i*>(dst + i);
        const __m128i d = _mm_loadu_si128(out);
        const __m128i lo =
            Div255(_mm_add_epi16(share, _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), ia)));
        const __m128i hi =
            Div255(_mm_add_epi16(share, _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), ia)));
        _mm_storeu_si128(out, _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) dst[i] = BlendPixel(dst[i], s);
}

}  // namespace Engine
