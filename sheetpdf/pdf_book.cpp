#include "sheetpdf/pdf_book.h"

#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QFile>
#include <QHashSeed>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

#include "files/replaced_file.h"
#include "files/source_date.h"
#include "sheetpdf/title_block.h"

namespace footing::sheetpdf {

struct PdfBook::Part {
    std::unique_ptr<QTextDocument> document;
    std::string footingId;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int pages = 0;
};

namespace {

// The page's margins, mm, around the body and the title block under it.
constexpr double kSide = 14, kTop = 12, kFoot = 10;
// Between the body and the title block, and above the signatures.
constexpr double kGap = 4;
// A document too wide for its page is set this much smaller at a time, points, and no
// smaller than the least: a table of many columns rather overflows than becomes unreadable.
constexpr double kFitStep = 0.5;
constexpr double kSmallestPoints = 4;

QPageSize PageSizeOf(const project::Paper& paper) {
    const QSizeF size(paper.width, paper.height);
    const QPageSize::PageSizeId id =
        QPageSize::id(size, QPageSize::Millimeter, QPageSize::FuzzyMatch);
    return id == QPageSize::Custom ? QPageSize(size, QPageSize::Millimeter) : QPageSize(id);
}

// A page of one orientation in the writer's units: the body its document is laid out in,
// and the band of the title block under it.
struct PageFrame {
    QPageLayout layout;
    double width = 0;
    double bodyHeight = 0;
    QRectF band;
};

PageFrame FrameOf(const project::Paper& paper, QPageLayout::Orientation orientation,
                  int resolution) {
    const QPageLayout layout(PageSizeOf(paper), orientation, QMarginsF(kSide, kTop, kSide, kFoot),
                             QPageLayout::Millimeter);
    const double mm = resolution / 25.4;
    const QRectF paint = layout.paintRectPixels(resolution);
    const double bandTop = paint.height() - TitleBlock::kHeight * mm;
    return {.layout = layout,
            .width = paint.width(),
            .bodyHeight = bandTop - kGap * mm,
            .band = QRectF(0, bandTop, paint.width(), TitleBlock::kHeight * mm)};
}

// Sets a document wider than its page (a table whose columns' words do not fit across it)
// smaller, step by step, until it fits or reaches the smallest size.
void FitWidth(QTextDocument& document, double width) {
    QFont font = document.defaultFont();
    while (document.documentLayout()->documentSize().width() > width + 0.5 &&
           font.pointSizeF() - kFitStep >= kSmallestPoints) {
        font.setPointSizeF(font.pointSizeF() - kFitStep);
        document.setDefaultFont(font);
    }
}

// Qt's writer dates the file now and takes no other date: the date it wrote in the file's
// information is overwritten with the given one, in UTC, in as many bytes ("Z" for a zone
// of one, "+00'00'" for one of seven), so that every offset the file's index gives stays
// true. The file keeps Qt's date when it holds none of that form.
void Redate(const QString& path, std::int64_t seconds) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) {
        return;
    }
    const QByteArray bytes = file.readAll();
    const QByteArray key = "/CreationDate (D:";
    const qsizetype at = bytes.indexOf(key);
    const qsizetype end = at < 0 ? -1 : bytes.indexOf(')', at);
    constexpr qsizetype kDigits = 14;  // YYYYMMDDHHmmSS
    const qsizetype start = at + key.size();
    if (at < 0 || end < 0 || end - start < kDigits) {
        return;
    }
    const qsizetype zone = end - start - kDigits;
    const QByteArray utc = zone == 1 ? "Z" : zone == 7 ? "+00'00'" : QByteArray();
    if (utc.isEmpty()) {
        return;
    }
    const QDateTime date = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    const QByteArray written = date.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + utc;
    if (written.size() == end - start && file.seek(start)) {
        file.write(written);
    }
}

bool WrittenWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 16) {
        return false;
    }
    const QByteArray head = file.read(5);
    file.seek(file.size() - 16);
    return head == "%PDF-" && file.read(16).contains("%%EOF");
}

// Lays a document out on pages of the body's height and moves on what would be cut:
// a heading whose next line is on a later page, a table row begun on one page and ended
// on the next. Returns its number of pages.
class Pagination {
public:
    Pagination(QTextDocument& document, double pageHeight)
        : document_(document), layout_(*document.documentLayout()), height_(pageHeight) {}

    // Each pass moves one thing on and sets its break, which is set only once: the passes
    // end. Nothing before the last thing moved moves again, so each pass looks after it.
    int Settle() {
        while (MoveOne()) {
        }
        return std::max(1, document_.pageCount());
    }

    // How far down the last page the document reaches.
    double LastPageUsed() const {
        const QRectF last = layout_.blockBoundingRect(document_.lastBlock());
        const double bottom = last.bottom();
        return bottom - height_ * std::floor(std::max(0.0, bottom - 1) / height_);
    }

private:
    int PageOf(double y) const { return static_cast<int>(std::floor(y / height_)); }

    // What moves a thing out of place to the next page, and where that thing starts.
    struct Move {
        int position = 0;
        std::function<void()> apply;
    };

    // The first thing out of place, moved to the next page; false when there is none.
    bool MoveOne() {
        std::optional<Move> move = HeadingMove();
        if (std::optional<Move> row = RowMove(*document_.rootFrame());
            row && (!move || row->position < move->position)) {
            move = std::move(row);
        }
        if (!move) {
            return false;
        }
        move->apply();
        // Laid out again from the start: Qt's layout from the change on can leave what
        // follows a new page break where it was.
        document_.markContentsDirty(0, document_.characterCount());
        from_ = move->position;
        return true;
    }

    // A heading whose next line (a paragraph's, a table's heading row) is on a later page
    // starts that page.
    std::optional<Move> HeadingMove() const {
        for (QTextBlock block = document_.findBlock(from_); block.isValid(); block = block.next()) {
            if (block.blockFormat().headingLevel() == 0 || block.text().trimmed().isEmpty() ||
                block.blockFormat().pageBreakPolicy() != QTextFormat::PageBreak_Auto) {
                continue;
            }
            QTextBlock next = block.next();
            while (next.isValid() && next.text().trimmed().isEmpty()) {
                next = next.next();
            }
            if (!next.isValid()) {
                continue;
            }
            const double top = layout_.blockBoundingRect(block).top();
            if (PageOf(top) != PageOf(FirstLineBottom(next) - 0.5) &&
                top - height_ * PageOf(top) > 0.5) {
                return Move{block.position(), [block] {
                                QTextBlockFormat format = block.blockFormat();
                                format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                                QTextCursor(block).setBlockFormat(format);
                            }};
            }
        }
        return std::nullopt;
    }

    std::optional<Move> RowMove(QTextFrame& parent) const {
        for (QTextFrame* frame : parent.childFrames()) {
            if (auto* table = qobject_cast<QTextTable*>(frame)) {
                if (std::optional<Move> move = RowMoveOf(*table)) {
                    return move;
                }
            }
            if (std::optional<Move> move = RowMove(*frame)) {
                return move;
            }
        }
        return std::nullopt;
    }

    // The foot of a block's first line.
    double FirstLineBottom(const QTextBlock& block) const {
        const QRectF rect = layout_.blockBoundingRect(block);
        const QTextLayout* lines = block.layout();
        if (lines != nullptr && lines->lineCount() > 0) {
            return rect.top() + lines->lineAt(0).rect().bottom();
        }
        return rect.bottom();
    }

    // The top of a row's highest cell and the foot of its lowest.
    std::pair<double, double> RowSpan(QTextTable& table, int row) const {
        double top = 1e300, bottom = -1e300;
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
                const QTextBlock block = it.currentBlock();
                if (!block.isValid()) {
                    continue;
                }
                const QRectF rect = layout_.blockBoundingRect(block);
                top = std::min(top, rect.top());
                bottom = std::max(bottom, rect.bottom());
            }
        }
        return {top, bottom};
    }

    // A row begun on one page and ended on the next starts the next: the row above it
    // ends the page (as Qt ends it when a row's first line does not fit). A first row
    // that would leave the heading row alone takes the whole table on.
    std::optional<Move> RowMoveOf(QTextTable& table) const {
        const int header = table.format().headerRowCount();
        for (int row = header; row < table.rows(); ++row) {
            if (table.cellAt(row, table.columns() - 1).lastPosition() < from_) {
                continue;
            }
            const auto [top, bottom] = RowSpan(table, row);
            if (top > bottom || PageOf(top) == PageOf(bottom - 0.5) || bottom - top >= height_) {
                continue;
            }
            if (row == header) {
                // The heading over the table, if any, goes first and takes the table on.
                QTextBlock before = document_.findBlock(table.firstPosition() - 1);
                while (before.isValid() && before.previous().isValid() &&
                       before.text().trimmed().isEmpty()) {
                    before = before.previous();
                }
                if (before.isValid() && before.blockFormat().headingLevel() > 0) {
                    if (before.blockFormat().pageBreakPolicy() != QTextFormat::PageBreak_Auto) {
                        continue;
                    }
                    return Move{before.position(), [before] {
                                    QTextBlockFormat format = before.blockFormat();
                                    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                                    QTextCursor(before).setBlockFormat(format);
                                }};
                }
                if (table.format().pageBreakPolicy() != QTextFormat::PageBreak_Auto) {
                    continue;
                }
                return Move{table.firstPosition(), [&table] {
                                QTextTableFormat format = table.format();
                                format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                                table.setFormat(format);
                            }};
            }
            const QTextBlock above = table.cellAt(row - 1, 0).lastCursorPosition().block();
            if (above.blockFormat().pageBreakPolicy() != QTextFormat::PageBreak_Auto) {
                continue;
            }
            return Move{above.position(), [above] {
                            QTextBlockFormat format = above.blockFormat();
                            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysAfter);
                            QTextCursor(above).setBlockFormat(format);
                        }};
        }
        return std::nullopt;
    }

    QTextDocument& document_;
    QAbstractTextDocumentLayout& layout_;
    double height_;
    int from_ = 0;  // where the last thing moved starts
};

}  // namespace

PdfBook::PdfBook(project::ProjectData project, project::Paper paper)
    : project_(std::move(project)), paper_(paper) {}

PdfBook::~PdfBook() = default;

void PdfBook::Add(std::unique_ptr<QTextDocument> document, std::string footingId,
                  QPageLayout::Orientation orientation) {
    auto part = std::make_unique<Part>();
    part->document = std::move(document);
    part->footingId = std::move(footingId);
    part->orientation = orientation;
    parts_.push_back(std::move(part));
}

files::WriteError PdfBook::Write(const QString& path, const QString& title) const {
    files::ReplacedFile file(path.toStdString());
    if (files::WriteError why = file.Open()) {
        return why;
    }
    const QString temporary = QString::fromStdString(file.TemporaryPath().string());
    const std::optional<std::int64_t> date = files::SourceDate();
    if (date) {
        // The writer keeps its fonts in hash tables, which Qt seeds afresh in each process:
        // their order, and so the file's bytes, would differ from one run to the next.
        QHashSeed::setDeterministicGlobalSeed();
    }
    {
        QPdfWriter writer(temporary);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("footing"));
        const int resolution = writer.resolution();
        const double mm = resolution / 25.4;
        const double signatures = (TitleBlock::kSignatureHeight + kGap) * mm;

        // Every part laid out on its page's body, in the writer's units, before any is
        // painted: each page's number needs the count of them all.
        std::vector<PageFrame> frames;
        int total = 0;
        bool signaturesAlone = false;
        for (std::size_t i = 0; i < parts_.size(); ++i) {
            const PageFrame& frame =
                frames.emplace_back(FrameOf(paper_, parts_[i]->orientation, resolution));
            QTextDocument& document = *parts_[i]->document;
            document.documentLayout()->setPaintDevice(&writer);
            document.setDocumentMargin(0);
            document.setPageSize(QSizeF(frame.width, frame.bodyHeight));
            FitWidth(document, frame.width);
            Pagination pagination(document, frame.bodyHeight);
            parts_[i]->pages = pagination.Settle();
            total += parts_[i]->pages;
            if (i + 1 == parts_.size() &&
                pagination.LastPageUsed() + signatures > frame.bodyHeight) {
                signaturesAlone = true;
                ++total;
            }
        }
        const PageFrame last =
            frames.empty() ? FrameOf(paper_, QPageLayout::Portrait, resolution) : frames.back();

        // A page takes its layout as it begins: the first before the painter does.
        writer.setPageLayout(frames.empty() ? last.layout : frames.front().layout);
        QPainter painter(&writer);
        const TitleBlock block(project_, title, mm);
        int number = 0;
        std::string lastId;
        for (std::size_t i = 0; i < parts_.size(); ++i) {
            const Part& part = *parts_[i];
            const PageFrame& frame = frames[i];
            QAbstractTextDocumentLayout& layout = *part.document->documentLayout();
            for (int k = 0; k < part.pages; ++k) {
                if (number++ > 0) {
                    writer.setPageLayout(frame.layout);
                    writer.newPage();
                }
                painter.save();
                const QRectF slice(0, k * frame.bodyHeight, frame.width, frame.bodyHeight);
                painter.translate(0, -slice.top());
                painter.setClipRect(slice);
                QAbstractTextDocumentLayout::PaintContext context;
                context.clip = slice;
                context.palette.setColor(QPalette::Text, Qt::black);
                layout.draw(&painter, context);
                painter.restore();
                block.Paint(painter, frame.band, part.footingId, number, total);
            }
            lastId = part.footingId;
        }
        if (signaturesAlone) {
            writer.newPage();
            block.Paint(painter, last.band, lastId, ++number, total);
        }
        block.PaintSignatures(painter, QRectF(0, last.band.top() - signatures, last.width,
                                              TitleBlock::kSignatureHeight * mm));
    }
    if (!WrittenWhole(temporary)) {
        return "the PDF could not be written";
    }
    if (date) {
        Redate(temporary, *date);
    }
    return file.Commit();
}

}  // namespace footing::sheetpdf
