/*
 * Validates and normalises player names and derives the skeleton used to compare look-alikes.
 * CheckPlayerName decodes strictly, converts to NFC and only then judges length and characters, so
 * it measures the same form that NormalisePlayerName returns. A bad name is reported through the
 * return value, while a failure inside ICU throws std::runtime_error.
 */
#include "server/src/PlayerName.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace rws {
namespace {

// Decodes UTF-8 strictly (no overlongs, no surrogates, nothing past U+10FFFF).
std::optional<std::vector<char32_t>> Decode(std::string_view text) {
  std::vector<char32_t> out;
  std::size_t i = 0;
  while (i < text.size()) {
    auto b = static_cast<unsigned char>(text[i]);
    int len = 0;
    char32_t cp = 0;
    // The lead byte gives the length and the top bits. C0 and C1 could only start overlong forms
    // and F5 upwards would pass U+10FFFF, so they are refused along with stray continuation bytes.
    if (b < 0x80) { cp = b; len = 1; }
    else if (b >= 0xC2 && b <= 0xDF) { cp = b & 0x1F; len = 2; }
    else if (b >= 0xE0 && b <= 0xEF) { cp = b & 0x0F; len = 3; }
    else if (b >= 0xF0 && b <= 0xF4) { cp = b & 0x07; len = 4; }
    else return std::nullopt;
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (i + len > text.size()) return std::nullopt;
    for (int k = 1; k < len; ++k) {
      auto c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xC0) != 0x80) return std::nullopt;
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the euro
      // sign.
      cp = (cp << 6) | (c & 0x3F);
    }
    // Refuses longer encodings than needed, such as E0 80 80 for zero. Two-byte forms need no
    // test, as a lead of C2 already gives at least 0x80.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return std::nullopt;
    if (cp >= 0xD800 && cp <= 0xDFFF) return std::nullopt;
    out.push_back(cp);
    i += len;
  }
  return out;
}

bool IsPrintable(char32_t cp) {
  if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return false;      // C0, DEL, C1 controls
  if (cp == 0x00AD || cp == 0x061C || cp == 0x180E) return false;   // soft hyphen and other invisibles
  // U+200D, the zero-width joiner, lies between the two ranges and is accepted, so joined emoji
  // pass. A name made only of it is still refused, because IsBlank counts it as blank.
  if ((cp >= 0x200B && cp <= 0x200C) || (cp >= 0x200E && cp <= 0x200F)) return false;
  if (cp >= 0x2028 && cp <= 0x202E) return false;                  // separators, bidi embeddings
  if (cp >= 0x2060 && cp <= 0x206F) return false;                  // word joiner, bidi isolates
  if (cp == 0xFEFF || (cp >= 0xFFF9 && cp <= 0xFFFB)) return false;
  // The mask ignores the lowest bit, so this matches the last two code points of each plane, such
  // as U+FFFE and U+1FFFF.
  if ((cp & 0xFFFE) == 0xFFFE || (cp >= 0xFDD0 && cp <= 0xFDEF)) return false;  // noncharacters
  if (cp >= 0xE0000 && cp <= 0xE007F) return false;                 // tag characters
  return true;
}

// Shows as nothing: spaces, fillers, joiners and other characters fonts draw empty.
bool IsBlank(char32_t cp) {
  return u_hasBinaryProperty(static_cast<UChar32>(cp), UCHAR_WHITE_SPACE) ||
         u_hasBinaryProperty(static_cast<UChar32>(cp), UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
         cp == 0x2800;  // the braille blank, drawn as an empty cell
}

// Callers must check the UTF-8 first: ICU's fromUTF8 replaces malformed bytes with U+FFFD instead
// of failing.
std::string Nfc(std::string_view text) {
  // Plain ASCII is already in NFC, and it is what nearly every name and lookup is.
  bool ascii = true;
  for (char c : text) ascii &= static_cast<unsigned char>(c) < 0x80;
  if (ascii) return std::string(text);
  UErrorCode status = U_ZERO_ERROR;
  // ICU owns this shared instance, so it must not be deleted.
  const auto* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) throw std::runtime_error("ICU: no NFC normaliser");
  auto normal = nfc->normalize(icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size()))), status);
  if (U_FAILURE(status)) throw std::runtime_error("ICU: cannot normalise a name");
  std::string out;
  normal.toUTF8String(out);
  return out;
}

struct SpoofCloser {
  void operator()(USpoofChecker* checker) const { uspoof_close(checker); }
};

// One checker for all threads: making a skeleton only reads it.
const USpoofChecker& Spoof() {
  // A local static is initialised once even when threads race to it. If the lambda throws, the
  // next call tries again.
  static const std::unique_ptr<USpoofChecker, SpoofCloser> checker = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<USpoofChecker, SpoofCloser> c(uspoof_open(&status));
    if (U_FAILURE(status)) throw std::runtime_error("ICU: no spoof checker");
    return c;
  }();
  return *checker;
}

}  // namespace

std::string NormalisePlayerName(std::string_view name) {
  if (!IsValidUtf8(name)) return std::string(name);
  return Nfc(name);
}

std::string NameSkeleton(std::string_view name) {
  // Invisible characters are left out first: "Ann" with a joiner after it is still "Ann".
  std::string visible;
  auto cps = Decode(name);
  if (!cps) return std::string(name);
  for (char32_t cp : *cps)
    if (!u_hasBinaryProperty(static_cast<UChar32>(cp), UCHAR_DEFAULT_IGNORABLE_CODE_POINT)) {
      icu::UnicodeString one(static_cast<UChar32>(cp));
      one.toUTF8String(visible);
    }
  UErrorCode status = U_ZERO_ERROR;
  // The first call passes no buffer and only asks for the length in bytes. ICU reports that as a
  // buffer overflow, which is therefore expected here.
  int32_t size = uspoof_getSkeletonUTF8(&Spoof(), 0, visible.data(), static_cast<int32_t>(visible.size()), nullptr, 0, &status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) throw std::runtime_error("ICU: cannot make a name's skeleton");
  std::string skeleton(static_cast<std::size_t>(size), '\0');
  // ICU functions return at once when handed a failed status, so the overflow has to be cleared
  // before the second call.
  status = U_ZERO_ERROR;
  // The buffer holds exactly the skeleton, with no room for ICU's terminator. That yields only a
  // warning, and std::string keeps its own terminator.
  uspoof_getSkeletonUTF8(&Spoof(), 0, visible.data(), static_cast<int32_t>(visible.size()), skeleton.data(), size, &status);
  if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING) throw std::runtime_error("ICU: cannot make a name's skeleton");
  return skeleton;
}

bool IsValidUtf8(std::string_view text) { return Decode(text).has_value(); }

std::string CheckPlayerName(std::string_view raw) {
  if (!IsValidUtf8(raw)) return "Name must be valid UTF-8 text.";
  // Safe to dereference below, since NFC of valid text is valid. Composition comes before
  // counting: "e" followed by U+0301 counts as one character.
  auto cps = Decode(Nfc(raw));
  if (cps->empty() || cps->size() > MaxNameCharacters) return "Name must be 1 to 32 characters long.";
  bool blank = true;
  for (char32_t cp : *cps) {
    if (!IsPrintable(cp)) return "Name may only contain printable characters.";
    // One visible character is enough. Three spaces pass IsPrintable but leave blank set, so they
    // are refused after the loop.
    if (!IsBlank(cp)) blank = false;
  }
  if (blank) return "Username cannot be empty or only spaces.";
  return {};
}

}  // namespace rws
