// The calculation sheet as a reviewer reads it, on designs of every kind: the window's control
// names only in the appendix, figures to four significant digits but the texts the window
// shows, no row that plays no part, φ for bar diameters and d for the effective depth alone,
// each check as demand ≤ capacity with its utilisation and one governing, every rule named
// with its source, and the sections in the order a reviewer reads them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "cli/command_line.h"
#include "engine/slot.h"
#include "sheet/sheet_document.h"
#include "sheet/sheet_html.h"
#include "sheet/sheet_markdown.h"
#include "tests/sheet/sheet_reading.h"

namespace footing::sheet {
namespace {

using testing::Figure;
using testing::ReadSheet;
using testing::SheetText;

using Args = std::vector<std::string>;

struct Reviewed {
    cli::CliRun run;
    std::string markdown;
    std::string html;
    SheetText sheet;
    std::string body;  ///< the Markdown before the appendix
};

Reviewed Review(const Args& args) {
    const cli::ParsedCommandLine parsed = cli::ParseCommandLine(args);
    Reviewed r{.run = cli::RunCommand(parsed.options),
               .markdown = {},
               .html = {},
               .sheet = {},
               .body = {}};
    const SheetDocument doc = BuildSheet(r.run.design, r.run.barChange);
    std::ostringstream markdown, html;
    WriteSheetMarkdown(markdown, doc);
    WriteSheetHtml(html, doc);
    r.markdown = markdown.str();
    r.html = html.str();
    r.sheet = ReadSheet(r.markdown);
    r.body = r.markdown.substr(0, r.markdown.find("## Appendix"));
    return r;
}

// Designs of every kind a sheet is written of.
const std::vector<Args> kDesigns = {
    {},                                                         // the window's defaults
    {"--t", "30", "--reply", "35", "--reply", "40"},            // thickness revised twice
    {"--load", "40", "--auto"},                                 // the cap, then the slab minimum
    {"--moment-long", "10", "--moment-short", "4"},             // moments, the whole base pressing
    {"--dead", "50", "--live", "30", "--round", "5"},           // dead and live loads
    {"--bar-row", "2"},                                         // a bar change that fails
    {"--t", "30"},                                              // a question cancelled
    {"--t", "15"},                                              // over-reinforced, no reply
    {"--qa", "0"},                                              // an input no footing can have
    {"--fcu", "1e-320"},                                        // a step beyond range
    {"--slot", "Label14=7.91", "--qa", "0", "--bar-row", "0"},  // bars after a failed design
};

std::string Name(const Args& args) {
    return ::testing::PrintToString(args);
}

// The text between tags of an HTML page, the entities a control name could hide behind
// undone.
std::string HtmlText(const std::string& html) {
    static const std::regex tag("<[^>]*>");
    return std::regex_replace(html, tag, " ");
}

TEST(SheetReview, TheWindowsControlsAreNamedOnlyInTheAppendix) {
    static const std::regex control(R"re(\b(Text[1-8]|Label[0-9]+|Line3[0-5]|Shape[45]|jjj)\b)re");
    for (const Args& args : kDesigns) {
        const Reviewed r = Review(args);
        std::smatch found;
        EXPECT_FALSE(std::regex_search(r.body, found, control))
            << Name(args) << ": " << found.str();
        const std::size_t appendix = r.html.find("<h2>Appendix: window fields</h2>");
        ASSERT_NE(appendix, std::string::npos) << Name(args);
        const std::string htmlBody = HtmlText(r.html.substr(0, appendix));
        EXPECT_FALSE(std::regex_search(htmlBody, found, control))
            << Name(args) << ": " << found.str();
        // The appendix says where each symbol shows.
        const SheetText::Table* fields = r.sheet.Find("Appendix: window fields");
        ASSERT_NE(fields, nullptr) << Name(args);
        const auto field = [&](const std::string& symbol) {
            for (const auto& row : fields->rows) {
                if (row[0] == symbol) {
                    return row[2];
                }
            }
            return std::string();
        };
        EXPECT_EQ(field("bc"), "Text1, Label20") << Name(args);
        EXPECT_EQ(field("As shown"), "Label14") << Name(args);
        EXPECT_THAT(field("bars"), ::testing::StartsWith("jjj")) << Name(args);
    }
}

// The significant digits a figure is written with: "0.05549" has 4, "235900" 4, "2.3400" 5.
int SignificantDigits(std::string figure) {
    const std::size_t point = figure.find('.');
    if (point == std::string::npos) {
        figure.erase(figure.find_last_not_of('0') + 1);
    } else {
        figure.erase(point, 1);
    }
    figure.erase(0, figure.find_first_not_of('0'));
    return static_cast<int>(figure.size());
}

TEST(SheetReview, FiguresHaveFourSignificantDigitsButTheTextsTheWindowShows) {
    static const std::regex number(R"re([0-9]+(\.[0-9]+)?)re");
    // Steel in kg, to the hundredth however heavy, as the bar schedule weighs its marks and
    // adds them up (kg/cm2 is a stress, held to four digits).
    static const std::regex kilograms(R"re( kg($|[^/]))re");
    for (const Args& args : kDesigns) {
        const Reviewed r = Review(args);
        // The window's texts: the results of the quantities the appendix lists.
        std::set<std::string> shown;
        if (const SheetText::Table* fields = r.sheet.Find("Appendix: window fields")) {
            for (const auto& row : fields->rows) {
                shown.insert(row[0]);
            }
        }
        std::vector<std::string> texts = {r.sheet.subject, r.sheet.ending};
        texts.insert(texts.end(), r.sheet.notes.begin(), r.sheet.notes.end());
        for (const auto& table : r.sheet.tables) {
            // A bending schedule gives its bars' lengths in whole mm, however long.
            if (table.title == "Bar bending schedule" || table.title.starts_with("Appendix")) {
                continue;
            }
            for (const auto& row : table.rows) {
                for (std::size_t i = 0; i < row.size(); ++i) {
                    const bool windowText = i == 4 && shown.contains(row[0]);
                    // A reply is shown as typed.
                    const bool typed = table.title == "Thickness revisions" && i == 5;
                    if (!windowText && !typed) {
                        texts.push_back(row[i]);
                    }
                }
            }
        }
        for (const std::string& text : texts) {
            for (std::sregex_iterator it(text.begin(), text.end(), number), end; it != end; ++it) {
                const auto after = text.begin() + it->position() + it->length();
                if (std::regex_search(after, text.end(), kilograms,
                                      std::regex_constants::match_continuous)) {
                    continue;
                }
                EXPECT_LE(SignificantDigits(it->str()), 4)
                    << Name(args) << ": " << it->str() << " in \"" << text << "\"";
            }
        }
    }
}

TEST(SheetReview, TheWindowsTextsAreShownAsItShowsThem) {
    const Reviewed r = Review({"--t", "30", "--reply", "35", "--reply", "40"});
    const ShownTexts shown = r.run.design->Shown();
    const SheetText::Table* plan = r.sheet.Find("Plan sizes");
    ASSERT_NE(plan, nullptr);
    for (const auto& row : plan->rows) {
        const std::string* label = row[0] == "BP"   ? &shown.BP
                                   : row[0] == "LP" ? &shown.LP
                                   : row[0] == "LR" ? &shown.LR
                                   : row[0] == "BR" ? &shown.BR
                                                    : nullptr;
        if (label != nullptr) {
            EXPECT_TRUE(row[4].ends_with(" m (" + *label + " cm)")) << row[0] << ": " << row[4];
        }
    }
    const SheetText::Table* flexure = r.sheet.Find("Flexure and bars");
    ASSERT_NE(flexure, nullptr);
    const auto as =
        std::ranges::find_if(flexure->rows, [](const auto& row) { return row[0] == "As shown"; });
    ASSERT_NE(as, flexure->rows.end());
    EXPECT_EQ((*as)[4], r.run.view.State(Slot::Label14).text + " cm2/m");
}

TEST(SheetReview, NoRowPlaysNoPart) {
    for (const Args& args : kDesigns) {
        const Reviewed r = Review(args);
        for (const std::string& text : {r.markdown, HtmlText(r.html)}) {
            EXPECT_EQ(text.find("B2"), std::string::npos) << Name(args);
            EXPECT_EQ(text.find("second root"), std::string::npos) << Name(args);
        }
        if (const SheetText::Table* plan = r.sheet.Find("Plan sizes")) {
            for (const auto& row : plan->rows) {
                if (row[0] == "BP") {
                    EXPECT_EQ(row[2], "B1 / 100") << Name(args);
                }
            }
        }
    }
}

TEST(SheetReview, BarDiametersAreφAndDIsTheEffectiveDepth) {
    static const std::regex otherwise(R"re([0-9]+ ?mm bars|\bd ?= ?[0-9]|[0-9]+#[0-9]+)re");
    static const std::regex bars(R"re([0-9]+ φ [0-9]+ /m')re");
    int arrangements = 0;
    for (const Args& args : kDesigns) {
        const Reviewed r = Review(args);
        std::smatch found;
        EXPECT_FALSE(std::regex_search(r.body, found, otherwise))
            << Name(args) << ": " << found.str();
        for (const auto& table : r.sheet.tables) {
            for (const auto& row : table.rows) {
                if (row.size() == 5 && row[0] == "d") {
                    EXPECT_EQ(row[1], "effective depth") << Name(args);
                }
                if (row.size() == 5 && row[0] == "bars") {
                    EXPECT_TRUE(std::regex_match(row[4], bars)) << Name(args) << ": " << row[4];
                    ++arrangements;
                }
            }
        }
    }
    EXPECT_GE(arrangements, 6);
}

// The figure a side of a check comes to: "42.21 t/m2" is 42.21, "28 / 7.183² = 0.5426" is
// 0.5426.
double SideFigure(const std::string& side) {
    const std::size_t equals = side.rfind("= ");
    return *Figure(equals == std::string::npos ? side : side.substr(equals + 2));
}

TEST(SheetReview, EachCheckReadsDemandWithinCapacityWithItsUtilisationAndOneGoverns) {
    for (const Args& args : kDesigns) {
        const Reviewed r = Review(args);
        const SheetText::Table* checks = r.sheet.Find("Checks of pass");
        if (checks == nullptr) {
            continue;  // the run ended before any pass
        }
        int governing = 0;
        int made = 0;
        double highest = 0;
        double governingUtilisation = 0;
        for (const auto& row : checks->rows) {
            const std::string where = Name(args) + " " + row[0];
            ASSERT_EQ(row.size(), 6u) << where;
            EXPECT_NE(row[1].find(" ≤ "), std::string::npos) << where << ": " << row[1];
            EXPECT_THAT(row[5], ::testing::HasSubstr("rule")) << where;
            if (row[4] == "not reached") {
                EXPECT_EQ(row[2], "") << where;
                EXPECT_EQ(row[3], "") << where;
                continue;
            }
            const bool fails = row[4].starts_with("fails");
            const std::string sign = fails ? " > " : " ≤ ";
            const std::size_t at = row[2].find(sign);
            ASSERT_NE(at, std::string::npos) << where << ": " << row[2];
            const double demand = SideFigure(row[2].substr(0, at));
            const double capacity = SideFigure(row[2].substr(at + sign.size()));
            EXPECT_EQ(fails, demand > capacity) << where << ": " << row[2];
            const std::optional<double> utilisation = Figure(row[3]);
            ASSERT_TRUE(utilisation) << where;
            // Both figures to four digits: their quotient within a few in the fourth.
            EXPECT_NEAR(*utilisation, demand / capacity, 2e-3 * demand / capacity) << where;
            highest = std::max(highest, *utilisation);
            ++made;
            if (row[4].ends_with(", governing")) {
                ++governing;
                governingUtilisation = *utilisation;
            }
        }
        EXPECT_EQ(governing, made == 0 ? 0 : 1) << Name(args);
        EXPECT_EQ(governingUtilisation, highest) << Name(args);
    }
}

TEST(SheetReview, EveryRuleNamesItsSource) {
    static const std::regex source(
        R"re(\(this program's rule\)$|^BS [0-9]+-[0-9]:[0-9]{4}, [0-9.]+:)re");
    std::string allRules;
    for (const Args& args : kDesigns) {
        const Reviewed r = Review(args);
        for (const std::string& note : r.sheet.notes) {
            if (!note.starts_with("Rules: ")) {
                continue;
            }
            std::string rules = note.substr(7, note.size() - 8);  // less the full stop
            allRules += rules + "; ";
            for (std::size_t start = 0; start <= rules.size();) {
                const std::size_t end = std::min(rules.find("; ", start), rules.size());
                const std::string rule = rules.substr(start, end - start);
                EXPECT_TRUE(std::regex_search(rule, source)) << Name(args) << ": " << rule;
                start = end + 2;
            }
        }
    }
    // The program's own rules a reviewer must be told of.
    for (const char* rule :
         {"10 % of the column load", "clipped to the pad", "60 φ", "5 cm cover",
          "1.3 times the steel required", "0.15 % of the full section", "at least 5 bars"}) {
        EXPECT_THAT(allRules, ::testing::HasSubstr(rule));
    }
}

// The plan size's rule is the one the run sized the base by. The classic run: A = 1.1 Pu /
// (1.5 qa), Pu = 1.5 P, so the ultimate load at 1.5 qa. With moments, or the load split into
// dead and live, the base is the smallest whose largest pressure under N = 1.1 P is within qa:
// 1.5 qa is no part of it (qall = 10 qa t/m2, and qmax ≤ qall).
TEST(SheetReview, ThePlanSizeRuleIsTheOneTheBaseWasSizedBy) {
    constexpr const char* kClassic = "takes the ultimate load at 1.5 qa";
    constexpr const char* kMoments = "the working load plus 10 %, N = 1.1 P, at qa";
    const struct {
        Args args;
        const char* table;  // where the plan size is stated
        const char* said;
        const char* unsaid;
    } cases[] = {
        {{}, "Plan sizes", kClassic, kMoments},
        {{"--load", "40", "--auto"}, "Plan sizes", kClassic, kMoments},
        {{"--moment-long", "10", "--moment-short", "4"}, "Base and soil pressure", kMoments,
         kClassic},
        {{"--dead", "50", "--live", "30"}, "Base and soil pressure", kMoments, kClassic},
        {{"--dead", "50", "--live", "30", "--plain", "240x280"}, "Base and soil pressure",
         kMoments, kClassic},
    };
    for (const auto& c : cases) {
        const Reviewed r = Review(c.args);
        const SheetDocument doc = BuildSheet(r.run.design, r.run.barChange);
        const auto table = std::ranges::find_if(
            doc.tables, [&](const SheetTable& t) { return t.title.starts_with(c.table); });
        ASSERT_NE(table, doc.tables.end()) << Name(c.args);
        EXPECT_TRUE(std::ranges::any_of(table->rows,
                                        [](const SheetRow& row) { return row.name == "A"; }))
            << Name(c.args);
        EXPECT_TRUE(std::ranges::any_of(table->rules,
                                        [&](const std::string& rule) {
                                            return rule.find(c.said) != std::string::npos;
                                        }))
            << Name(c.args);
        // Nowhere on the sheet, as its readers get it.
        EXPECT_THAT(r.markdown, ::testing::HasSubstr(c.said)) << Name(c.args);
        EXPECT_THAT(r.markdown, ::testing::Not(::testing::HasSubstr(c.unsaid))) << Name(c.args);
        EXPECT_THAT(r.html, ::testing::Not(::testing::HasSubstr(c.unsaid))) << Name(c.args);
    }
}

TEST(SheetReview, SectionsComeInTheOrderAReviewerReadsThem) {
    const struct {
        Args args;
        std::vector<std::string> order;  // headings of the HTML page, each after the one before
    } cases[] = {
        {{},
         {"Inputs and materials", "Loads and their combination", "Plan sizes and design loads",
          "Pass 1 of 1, t = 50 cm: Flexure and bars", "Checks of pass 1", "Outcome",
          "Sketch: plan and section A-A", "Quantities and bar schedule",
          "Appendix: window fields"}},
        {{"--dead", "50", "--live", "30"},
         {"Inputs and materials", "Loads and moments", "Base and soil pressure",
          "Pad and ultimate pressure", "Checks of pass 1", "Outcome", "Sketch: plan and section",
          "Quantities and bar schedule", "Appendix: window fields"}},
    };
    for (const auto& c : cases) {
        const Reviewed r = Review(c.args);
        std::size_t after = 0;
        for (const std::string& heading : c.order) {
            const std::size_t at = r.html.find("<h2>" + heading);
            ASSERT_NE(at, std::string::npos) << Name(c.args) << ": " << heading;
            EXPECT_GT(at, after) << Name(c.args) << ": " << heading;
            after = at;
        }
        // The loads: what the footing carries, its combination after the loads it combines.
        const SheetText::Table* inputs = r.sheet.Find("Inputs and materials");
        ASSERT_NE(inputs, nullptr);
        for (const auto& row : inputs->rows) {
            EXPECT_NE(row[0], "P") << Name(c.args);
            EXPECT_NE(row[0], "Pu") << Name(c.args);
        }
        const SheetText::Table* loads = r.sheet.Find("Loads");
        ASSERT_NE(loads, nullptr);
        std::vector<std::string> names;
        for (const auto& row : loads->rows) {
            names.push_back(row[0]);
        }
        const auto pu = std::ranges::find(names, "Pu");
        ASSERT_NE(pu, names.end()) << Name(c.args);
        EXPECT_LT(std::ranges::find(names, "P"), pu) << Name(c.args);
        for (const char* combined : {"PD", "PL"}) {
            const auto at = std::ranges::find(names, combined);
            if (at != names.end()) {
                EXPECT_LT(at, std::ranges::find(names, "P")) << Name(c.args) << ": " << combined;
            }
        }
    }
}

// A completed design is drawn before its quantities: plan and section, their dimensions the
// sizes built (the design's 225.34 × 260.34 cm base, shown 225 × 260, rounded up to 226 ×
// 261, the pad 166 × 201); a reader without SVG gets an image of that name to paint itself.
TEST(SheetReview, ACompletedDesignIsSketchedWithTheSizesBuilt) {
    const Reviewed r = Review({});
    const std::size_t heading = r.html.find("<h2>Sketch: plan and section A-A (1:");
    ASSERT_NE(heading, std::string::npos);
    EXPECT_LT(heading, r.html.find("<h2>Quantities and bar schedule</h2>"));
    const std::size_t svg = r.html.find("<svg", heading);
    ASSERT_NE(svg, std::string::npos);
    const std::string sketch = r.html.substr(svg, r.html.find("</svg>", svg) - svg);
    for (const std::string size : {"226", "261", "166", "201", "50", "40"}) {
        EXPECT_THAT(sketch, ::testing::HasSubstr(">" + size + "</text>")) << size;
    }
    EXPECT_THAT(sketch, ::testing::Not(::testing::HasSubstr(">225</text>")));
    EXPECT_THAT(sketch, ::testing::HasSubstr("7 φ 12 /m'"));
    EXPECT_THAT(sketch, ::testing::HasSubstr(">SECTION A-A</text>"));

    const SheetDocument doc = BuildSheet(r.run.design, r.run.barChange);
    std::ostringstream image;
    WriteSheetHtml(image, doc, PictureForm::ImageResource);
    EXPECT_THAT(image.str(), ::testing::HasSubstr("<img src=\"footing-sketch\""));
    EXPECT_THAT(image.str(), ::testing::Not(::testing::HasSubstr("<svg")));
    // A design that did not complete has no footing to draw.
    EXPECT_EQ(Review({"--t", "30"}).html.find("Sketch"), std::string::npos);
}

}  // namespace
}  // namespace footing::sheet
