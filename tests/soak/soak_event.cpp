/*
 * Turns events and replies into one readable line each for the soak's report, quoting typed texts
 * through Quoted.
 */
#include "tests/soak/soak_event.h"

namespace footing::testing {

namespace {

// Enough to read a line; the seed replays the exact text.
constexpr qsizetype kShownChars = 60;

std::string Describe(const Reply& reply) {
    switch (reply.kind) {
        case Reply::Kind::Type:
            return Quoted(reply.text);
        case Reply::Kind::AcceptDefault:
            return "default";
        case Reply::Kind::Cancel:
            return "Cancel";
    }
    // Reached only for a kind value outside the enum.
    return "?";
}

std::string Describe(const std::vector<Reply>& replies) {
    if (replies.empty()) {
        return "no replies (any input box is cancelled)";
    }
    std::string line = "replies [";
    for (std::size_t i = 0; i < replies.size(); ++i) {
        line += (i == 0 ? "" : ", ") + Describe(replies[i]);
    }
    // Boxes beyond the list are cancelled, hence the trailing Cancel: default and "40" read as
    // replies [default, "40"], then Cancel.
    return line + "], then Cancel";
}

}  // namespace

std::string Quoted(const QString& text) {
    std::string quoted = "\"";
    // Only the first 60 characters are written; the suffix below uses the full length, so 330
    // digits show 60 of them, then ...(330 chars).
    for (const QChar c : text.left(kShownChars)) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        // Control characters are written as \x followed by their code in decimal, so a tab appears
        // as \x9.
        quoted += c.unicode() < 0x20 ? std::string("\\x") + std::to_string(c.unicode())
                                     : QString(c).toStdString();
    }
    quoted += '"';
    if (text.size() > kShownChars) {
        quoted += "...(" + std::to_string(text.size()) + " chars)";
    }
    return quoted;
}

std::string SoakEvent::Describe() const {
    switch (kind) {
        case Kind::Type:
            return "type " + Quoted(text) + " into " + box;
        case Kind::DesignClick:
            return "click Design; " + footing::testing::Describe(replies);
        case Kind::DesignEnter:
            return "press Enter in " + box + "; " + footing::testing::Describe(replies);
        case Kind::PickRow:
            return "pick bar row " + std::to_string(row) + ", if the list is shown";
        case Kind::Print:
            return "click print";
        case Kind::ThinPad:
            return "thin pad: type " + Quoted(text) + " into Text6, click Design; " +
                   footing::testing::Describe(replies);
        case Kind::ResetBoxes:
            return "type the starting texts back into Text1 .. Text8";
    }
    return "?";
}

}  // namespace footing::testing
