// The last section of the calculation sheet: the quantities and bar bending schedule of a
// completed design, read back from the Markdown and from the HTML as their readers get them,
// against figures worked out by hand from the sizes the drawing gives.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "cli/command_line.h"
#include "engine/design_run.h"
#include "engine/footing_quantities.h"
#include "engine/recording_view.h"
#include "sheet/sheet_document.h"
#include "sheet/sheet_html.h"
#include "sheet/sheet_markdown.h"
#include "tests/sheet/sheet_reading.h"

namespace footing::sheet {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

using Rows = std::vector<std::vector<std::string>>;

// What a reader finds in the section, whichever form it was written in.
struct SectionRead {
    Rows quantities;                      // {quantity, result}
    Rows bars;                            // every cell of each bar mark's row
    std::vector<std::string> paragraphs;  // the texts between and after the tables
    std::vector<std::string> emphasised;  // the paragraphs set apart from the others
};

SectionRead FromMarkdown(const std::string& markdown) {
    SectionRead read;
    const testing::SheetText sheet = testing::ReadSheet(markdown);
    for (const auto& table : sheet.tables) {
        if (table.title == "Quantities") {
            for (const auto& row : table.rows) {
                read.quantities.push_back({row.at(0), row.at(4)});
            }
        } else if (table.title == "Bar bending schedule") {
            read.bars = table.rows;
        }
    }
    const std::size_t start = markdown.find("## Quantities and bar schedule");
    std::istringstream lines(start == std::string::npos ? "" : markdown.substr(start));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line.starts_with('#') || line.starts_with('|')) {
            continue;
        }
        if (line.starts_with("**") && line.ends_with("**")) {
            read.emphasised.push_back(line.substr(2, line.size() - 4));
        } else {
            read.paragraphs.push_back(line);
        }
    }
    return read;
}

std::string Unescaped(std::string text) {
    for (const auto& [entity, c] : {std::pair<std::string, std::string>{"&lt;", "<"},
                                    {"&gt;", ">"},
                                    {"&quot;", "\""},
                                    {"&amp;", "&"}}) {
        for (std::size_t at = text.find(entity); at != std::string::npos;
             at = text.find(entity, at + 1)) {
            text.replace(at, entity.size(), c);
        }
    }
    return text;
}

// The body rows of the table under a heading, each cell's text as the DOM holds it.
Rows HtmlRows(const std::string& html, const std::string& heading) {
    Rows rows;
    const std::size_t at = html.find(">" + heading + "</h");
    if (at == std::string::npos) {
        return rows;
    }
    const std::size_t body = html.find("<tbody>", at);
    const std::string table = html.substr(body, html.find("</tbody>", body) - body);
    static const std::regex row("<tr[^>]*>(.*?)</tr>");
    static const std::regex cell("<td[^>]*>([^<]*)</td>");
    for (std::sregex_iterator r(table.begin(), table.end(), row), end; r != end; ++r) {
        const std::string cells = (*r)[1];
        rows.emplace_back();
        for (std::sregex_iterator c(cells.begin(), cells.end(), cell); c != end; ++c) {
            rows.back().push_back(Unescaped((*c)[1]));
        }
    }
    return rows;
}

SectionRead FromHtml(const std::string& html) {
    SectionRead read;
    for (auto& row : HtmlRows(html, "Quantities")) {
        read.quantities.push_back({row.at(0), row.at(4)});
    }
    read.bars = HtmlRows(html, "Bar bending schedule");
    const std::size_t start = html.find("<h2>Quantities and bar schedule</h2>");
    const std::string section = start == std::string::npos ? "" : html.substr(start);
    static const std::regex paragraph("<p( class=\"([a-z-]+)\")?>([^<]*)</p>");
    for (std::sregex_iterator p(section.begin(), section.end(), paragraph), end; p != end; ++p) {
        ((*p)[2] == "warning" ? read.emphasised : read.paragraphs).push_back(Unescaped((*p)[3]));
    }
    return read;
}

struct Written {
    SheetDocument doc;
    std::string markdown;
    std::string html;
};

Written Write(const std::optional<DesignRecord>& design, const std::optional<BarChange>& change,
              const SiteOptions& site = {}) {
    Written written{.doc = BuildSheet(design, change, site), .markdown = {}, .html = {}};
    std::ostringstream markdown, html;
    WriteSheetMarkdown(markdown, written.doc);
    WriteSheetHtml(html, written.doc);
    written.markdown = markdown.str();
    written.html = html.str();
    return written;
}

Written DefaultFooting(const SiteOptions& site = {}) {
    RecordingView view = RecordingView::WithWindowDefaults();
    return Write(DesignRun(view), std::nullopt, site);
}

Written FromCommandLine(const std::vector<std::string>& args) {
    const cli::CliRun run = cli::RunCommand(cli::ParseCommandLine(args).options);
    return Write(run.design, run.barChange);
}

// Both readers, each to be held to the same figures.
struct Form {
    const char* name;
    SectionRead (*read)(const std::string&);
    std::string Written::*text;
};
const Form kForms[] = {{"Markdown", FromMarkdown, &Written::markdown},
                       {"HTML", FromHtml, &Written::html}};

// The default footing as built: plain base BP 226 × LP 261 × tpc 40 (the design's 225.34 ×
// 260.34 cm rounded up to whole cm), pad BR 166 × LR 201 × t 50, column 25 × 60, 7 φ 12 a
// metre both ways; dug 1.5 m deep, 50 cm beyond the base. Every figure to four significant
// digits, as the whole sheet writes them, but the bar schedule's: unit weights to BS
// 8666:2005 Table 1's three decimals, weights to 0.01 kg.
//   plain      2.26 × 2.61 × 0.40 = 2.35944 m3;  reinforced 1.66 × 2.01 × 0.50 = 1.6683 m3
//   formwork   2 (2.26 + 2.61) 0.40 = 3.896 m2;  2 (1.66 + 2.01) 0.50 = 3.67 m2
//   pit        (2.26 + 1) (2.61 + 1) 1.5 = 3.26 × 3.61 × 1.5 = 17.6529 m3
//   backfill   17.6529 − 2.35944 − 1.6683 − 0.25 × 0.60 × (1.5 − 0.4 − 0.5) = 13.53516 m3
// Bars, 5 cm cover, bend radius 2 φ = 24 mm, legs up the pad 500 − 2 × 50 = 400 mm:
//   01 along LR: (166 − 10) × 7 / 100 = 10.92, 11 spaces, 12 bars; A = C = 400,
//      B = (201 − 10) × 10 = 1910, L = 400 + 1910 + 400 − 24 − 2 × 12 = 2662 mm
//   02 along BR, on 01: (201 − 10) × 7 / 100 = 13.37, 15 bars; A = C = 400 − 12 = 388,
//      B = 1560, L = 388 + 1560 + 388 − 48 = 2288 mm
//   unit weight 0.888 kg/m (BS 8666:2005 Table 1); 12 × 2.662 × 0.888 = 28.366272, 28.37 kg
//   and 15 × 2.288 × 0.888 = 30.47616, 30.48 kg: 58.85 kg, the sum of the weights printed.
const Rows kDefaultQuantities = {{"Vp", "2.359 m3"},      {"Vr", "1.668 m3"}, {"Fp", "3.896 m2"},
                                 {"Fr", "3.67 m2"},       {"Ve", "17.65 m3"}, {"Vb", "13.54 m3"},
                                 {"Ws φ 12", "58.85 kg"}, {"Ws", "58.85 kg"}};
const std::vector<std::string> kBar01 = {
    "01",   "pad, along L, bottom layer", "12", "21", "400", "1910", "400", "2662", "12", "0.888",
    "28.37"};
const std::vector<std::string> kBar02 = {
    "02",   "pad, along B, second layer", "12", "21", "388", "1560", "388", "2288", "15", "0.888",
    "30.48"};

TEST(SheetQuantities, TheDefaultFootingEndsWithItsQuantitiesAndBarSchedule) {
    const Written sheet = DefaultFooting();
    for (const Form& form : kForms) {
        const SectionRead read = form.read(sheet.*form.text);
        EXPECT_EQ(read.quantities, kDefaultQuantities) << form.name;
        EXPECT_EQ(read.bars, (Rows{kBar01, kBar02})) << form.name;
        // The sizes as built first, then what is taken off them.
        ASSERT_FALSE(read.paragraphs.empty()) << form.name;
        EXPECT_TRUE(read.paragraphs.front().starts_with(
            "Sizes as built, in whole cm as the drawing gives them: plain base BP 226 × LP 261 × "
            "tpc 40, pad BR 166 × LR 201 × t 50, column bc 25 × tc 60."))
            << form.name << ": " << read.paragraphs.front();
        EXPECT_EQ(std::vector<std::string>(read.paragraphs.begin() + 1, read.paragraphs.end()),
                  (std::vector<std::string>{
                      "Excavation and backfill for a founding depth D of 1.5 m below the "
                      "ground, with a working space w of 50 cm beyond the plain base on each "
                      "side.",
                      "Shape codes as BS 8666 gives them: 00 straight, 11 one right-angle bend, "
                      "21 a right-angle bend at each end; A, B and C are outside dimensions, and "
                      "the cut length is the length along the bar that the shape code's formula "
                      "gives.",
                      "Steel by diameter: φ 12: 58.85 kg.", "Total steel: 58.85 kg"}))
            << form.name;
        EXPECT_TRUE(read.emphasised.empty()) << form.name;
    }
    // The last section, after the outcome.
    EXPECT_LT(sheet.markdown.find("## Outcome"), sheet.markdown.find("## Quantities and bar"));
    EXPECT_LT(sheet.html.find("<h2>Outcome</h2>"), sheet.html.find("<h2>Quantities and bar"));
    EXPECT_THAT(sheet.markdown, HasSubstr("| BS 8666 shape code |"));
    EXPECT_THAT(sheet.html, HasSubstr("<th>BS 8666 shape code</th>"));
}

// Starters stand on the mesh, 45 cm of pad above the bottom cover less the two layers:
// 500 − 50 − 12 − 12 = 426 mm. BS 8110 compression anchorage 0.87 fy φ / (4 × 0.63 √fcu),
// fy 3600 and fcu 250 kg/cm2 = 353.04 and 24.5166 N/mm2: 307.144 φ / 12.4776 = 24.616 φ.
// Lap 1.25 of it, at least 15 φ and 300 mm, to the cm above. Shape 11: A = 426 + lap, B = the
// foot 12 φ, L = A + B − r / 2 − φ to the mm above, r = 2 φ.
TEST(SheetQuantities, StartersAddTheirRowAndTheirAnchorage) {
    const struct {
        Starters starters;
        std::vector<std::string> row;
        std::string byDiameter, steel, anchorage, failure;
    } cases[] = {
        // φ16: 393.85 mm needed; straight 426 − 32 − 16 = 378 mm; lap 492.3, so 500 mm.
        // A = 926, B = 192, L = 926 + 192 − 16 − 16 = 1086; 1.579 kg/m (BS 8666:2005),
        // 8 × 1.086 × 1.579 = 13.718352, 13.72 kg; with the mesh 58.85 + 13.72 = 72.57 kg.
        {{8, 16},
         {"03", "column starters", "16", "11", "926", "192", "", "1086", "8", "1.579", "13.72"},
         "Steel by diameter: φ 12: 58.85 kg; φ 16: 13.72 kg.",
         "72.57 kg",
         "Column starters 8 φ 16: compression anchorage 39.39 cm needed, 37.8 cm straight in the "
         "pad; lap 50 cm above it.",
         "Warning: starter anchorage 39.4 cm does not fit in the pad (37.8 cm)."},
        // φ12: 295.39 mm needed; straight 426 − 24 − 12 = 390 mm; lap 369.2, so 370 mm.
        // A = 796, B = 144, L = 796 + 144 − 12 − 12 = 916; 8 × 0.916 × 0.888 = 6.507264,
        // 6.51 kg, all φ12 with the mesh: 58.85 + 6.51 = 65.36 kg.
        {{8, 12},
         {"03", "column starters", "12", "11", "796", "144", "", "916", "8", "0.888", "6.51"},
         "Steel by diameter: φ 12: 65.36 kg.",
         "65.36 kg",
         "Column starters 8 φ 12: compression anchorage 29.54 cm needed, 39 cm straight in the "
         "pad; lap 37 cm above it.",
         ""},
    };
    for (const auto& c : cases) {
        const Written sheet = DefaultFooting(SiteOptions{.starters = c.starters});
        for (const Form& form : kForms) {
            const std::string name = std::string(form.name) + " " + c.starters.Text();
            const SectionRead read = form.read(sheet.*form.text);
            EXPECT_EQ(read.bars, (Rows{kBar01, kBar02, c.row})) << name;
            EXPECT_THAT(read.paragraphs, Contains(c.byDiameter)) << name;
            EXPECT_THAT(read.paragraphs, Contains("Total steel: " + c.steel)) << name;
            EXPECT_THAT(read.paragraphs, Contains(c.anchorage)) << name;
            EXPECT_EQ(read.emphasised, c.failure.empty() ? std::vector<std::string>{}
                                                         : std::vector<std::string>{c.failure})
                << name;
            ASSERT_FALSE(read.quantities.empty()) << name;
            EXPECT_EQ(read.quantities.back(), (std::vector<std::string>{"Ws", c.steel})) << name;
        }
    }
}

// The section is of the footing as built: after a bar change, of the bars it arranged.
// 5 φ16 a metre on the pad of 166 × 201: 01 (156 × 5 / 100 = 7.8) 9 bars, A = C = 400,
// B = 1910, L = 2710 − 2 × 32 = 2646; 02 (191 × 5 / 100 = 9.55) 11 bars, A = C = 400 − 16 =
// 384, B = 1560, L = 2328 − 64 = 2264. 1.579 kg/m (BS 8666:2005): 9 × 2.646 × 1.579 =
// 37.602306, 37.60 kg and 11 × 2.264 × 1.579 = 39.323416, 39.32 kg: 76.92 kg.
TEST(SheetQuantities, FollowTheBarChange) {
    const Written sheet = FromCommandLine({"--bar-row", "1"});
    const SectionRead read = FromMarkdown(sheet.markdown);
    EXPECT_EQ(read.bars, (Rows{{"01", "pad, along L, bottom layer", "16", "21", "400", "1910",
                                "400", "2646", "9", "1.579", "37.60"},
                               {"02", "pad, along B, second layer", "16", "21", "384", "1560",
                                "384", "2264", "11", "1.579", "39.32"}}));
    EXPECT_THAT(read.paragraphs, Contains("Total steel: 76.92 kg"));
    EXPECT_LT(sheet.markdown.find("## Bar change"), sheet.markdown.find("## Quantities and bar"));
}

// A figure the schedule prints to n decimals, in units of its last decimal: "28.26" with n = 2
// is 2826. None when it has not exactly n decimals.
std::optional<long long> Units(const std::string& text, std::size_t decimals) {
    const std::size_t point = text.find('.');
    const std::size_t shown = point == std::string::npos ? 0 : text.size() - point - 1;
    if (text.empty() || shown != decimals) {
        return std::nullopt;
    }
    std::string digits = text;
    if (point != std::string::npos) {
        digits.erase(point, 1);
    }
    if (digits.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return std::stoll(digits);
}

// As a checker reads the schedule: each mark's weight is its bars × cut length × unit weight
// of the figures printed beside it, worked in whole numbers (bars × mm × g/m is 10^-6 kg) and
// rounded half up once to 0.01 kg; the steel by diameter and in all add up the weights
// printed. Of designs whose weights run past 100 kg (which four significant figures would
// cut to 0.1 kg) and whose unit weights differ from 0.00617 φ² in the third decimal (16 mm:
// 1.579, not 1.580; 25 mm: 3.854, not 3.856).
TEST(SheetQuantities, EveryMarksWeightIsItsPrintedFiguresMultipliedOut) {
    const struct {
        std::vector<std::string> args;
        std::optional<Starters> starters;
    } designs[] = {{{}, std::nullopt},
                   {{}, Starters{8, 16}},
                   {{"--bar-row", "1"}, std::nullopt},
                   {{"--load", "400", "--auto"}, Starters{12, 25}}};
    for (const auto& design : designs) {
        const cli::CliRun run = cli::RunCommand(cli::ParseCommandLine(design.args).options);
        const Written sheet =
            Write(run.design, run.barChange, SiteOptions{.starters = design.starters});
        for (const Form& form : kForms) {
            const std::string name = std::string(form.name) + " " +
                                     ::testing::PrintToString(design.args) +
                                     (design.starters ? " " + design.starters->Text() : "");
            const SectionRead read = form.read(sheet.*form.text);
            ASSERT_FALSE(read.bars.empty()) << name;
            std::map<std::string, long long> byDiameter;
            long long total = 0;
            for (const std::vector<std::string>& row : read.bars) {
                ASSERT_EQ(row.size(), kBarScheduleHeads.size()) << name;
                const std::optional<long long> bars = Units(row[8], 0);
                const std::optional<long long> length = Units(row[7], 0);
                const std::optional<long long> grams = Units(row[9], 3);
                const std::optional<long long> weight = Units(row[10], 2);
                ASSERT_TRUE(bars && length && grams && weight) << name << ": " << row[0];
                EXPECT_EQ((*bars * *length * *grams + 5000) / 10000, *weight)
                    << name << ": mark " << row[0] << ", " << row[8] << " × " << row[7]
                    << " mm × " << row[9] << " kg/m printed " << row[10] << " kg";
                byDiameter["φ " + row[2]] += *weight;
                total += *weight;
            }
            const auto kg = [](long long hundredths) {
                return std::to_string(hundredths / 100) + "." +
                       (hundredths % 100 < 10 ? "0" : "") + std::to_string(hundredths % 100) +
                       " kg";
            };
            for (const auto& [phi, hundredths] : byDiameter) {
                EXPECT_THAT(read.quantities, Contains(std::vector<std::string>{
                                                 "Ws " + phi, kg(hundredths)}))
                    << name;
            }
            EXPECT_THAT(read.quantities, Contains(std::vector<std::string>{"Ws", kg(total)}))
                << name;
            EXPECT_THAT(read.paragraphs, Contains("Total steel: " + kg(total))) << name;
        }
    }
}

TEST(SheetQuantities, OnlyACompletedDesignHasThem) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--t", "15"},                    // the neutral axis fails, no reply
             {"--t", "30"},                    // the shear question cancelled
             {"--qa", "0"},                    // an input no footing can have
             {"--qa", "0", "--bar-row", "0"},  // and bars re-spaced after it
             {"--fcu", "1e-320"},              // a step beyond range
             {"--no-design"}}) {
        const Written sheet = FromCommandLine(args);
        const std::string name = ::testing::PrintToString(args);
        EXPECT_FALSE(sheet.doc.quantities.has_value()) << name;
        for (const Form& form : kForms) {
            EXPECT_THAT(sheet.*form.text, Not(HasSubstr("Quantities"))) << form.name << name;
            EXPECT_THAT(sheet.*form.text, Not(HasSubstr("Bar bending schedule")))
                << form.name << name;
        }
    }
}

}  // namespace
}  // namespace footing::sheet
