/*
 * Builds the whole leaderboard page as one string, with the style sheet inlined and the rows in
 * the order given. Places are numbered by position, so the caller must pass rows already sorted.
 * Names go through EscapeHtml and scores through ScoreText before they reach the markup.
 */
#include "server/src/LeaderboardPage.h"

#include <cmath>
#include <fmt/format.h>

namespace rws {
namespace {

// The class names here must match those written by RenderLeaderboardPage. Only p1 to p3 have
// colours of their own; later places fall back to the plain .place rule.
const char* PageStyle = R"css(
*{box-sizing:border-box}
body{margin:0;font-family:"DejaVu Sans",system-ui,sans-serif;background:#f3ece1;color:#2b2118}
header{background:#7a2e1d;color:#fff4e0;padding:20px 16px 16px;text-align:center}
header h1{margin:0;font-size:1.6rem;letter-spacing:.02em}
header p{margin:6px 0 0;font-size:.9rem;opacity:.85}
main{max-width:640px;margin:0 auto;padding:12px}
ol{list-style:none;margin:0;padding:0}
li{display:flex;align-items:center;gap:12px;background:#fffaf2;border-radius:10px;margin:8px 0;padding:10px 14px;
   box-shadow:0 1px 2px rgba(60,30,10,.18)}
.place{flex:0 0 2.4rem;height:2.4rem;border-radius:50%;display:flex;align-items:center;justify-content:center;
   font-weight:bold;background:#e6d8c3}
.p1 .place{background:#e9b824;color:#4a3200}.p2 .place{background:#c7c9cc}.p3 .place{background:#cd8a4d;color:#fff}
.name{flex:1;min-width:0;overflow:hidden;text-overflow:ellipsis;white-space:nowrap;font-size:1.05rem}
.score{font-variant-numeric:tabular-nums;font-weight:bold;color:#7a2e1d}
.empty{text-align:center;padding:40px 0;color:#7b6a58}
footer{text-align:center;font-size:.8rem;color:#7b6a58;padding:16px}
)css";

// Uses the current floating-point rounding mode, which by default turns 2.5 into 2 and 3.5 into 4.
// Fixed notation keeps large scores free of an exponent.
std::string ScoreText(double score) {
  // Players see whole numbers, rounded half to even like in the game.
  double r = std::nearbyint(score);
  return fmt::format("{:.0f}", r);
}

}  // namespace

// Working byte by byte is correct for UTF-8, because the bytes of a multi-byte character are all
// 0x80 or above and cannot match these ASCII cases. Quotes are replaced too, so the result also
// fits inside a quoted attribute.
std::string EscapeHtml(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string RenderLeaderboardPage(const std::vector<LeaderRow>& rows, std::int64_t playerCount) {
  std::string out;
  out += "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
         "<title>Rugwright leaderboard</title><style>";
  out += PageStyle;
  out += "</style></head><body><header><h1>Rugwright leaderboard</h1>";
  // The count is passed separately because the rows may be only the top part of all players. Only
  // 1 gives the singular; 0 reads "0 registered players".
  out += fmt::format("<p>Top rug cleaners of {} registered player{}</p></header><main>", playerCount,
                     playerCount == 1 ? "" : "s");
  if (rows.empty()) {
    out += "<p class=\"empty\">No players yet. Be the first to sign up in the game!</p>";
  } else {
    out += "<ol>";
    for (std::size_t i = 0; i < rows.size(); ++i) {
      out += fmt::format("<li class=\"p{}\"><span class=\"place\">{}</span><span class=\"name\">{}</span>"
                         "<span class=\"score\">{}</span></li>",
                         i + 1, i + 1, EscapeHtml(rows[i].Name), ScoreText(rows[i].Score));
    }
    out += "</ol>";
  }
  out += "</main><footer>Scores update after every cleaned rug.</footer></body></html>\n";
  return out;
}

}  // namespace rws
