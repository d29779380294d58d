#pragma once

#include <QObject>
#include <QTextObjectInterface>

#include "sketch/footing_sketch.h"

class QTextDocument;

namespace footing::sheetpdf {

/// The footing's sketch in a rich-text document, painted as vectors wherever the document
/// is painted: outlines, hatches, bars, dimensions and texts, at the sketch's scale on paper
/// or smaller when the page is narrower. It takes the place of the image the HTML sheet
/// names sheet::kFootingSketch.
///
///     SketchObject::Replace(document, *doc.sketch);   // the <img> becomes this object
class SketchObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    /// The object type of the sketch's character in the document.
    static constexpr int kType = QTextFormat::UserObject + 1;

    /// Puts the sketch in place of each image named `name`; owned by the document. Returns
    /// whether there was such an image.
    static bool Replace(QTextDocument& document, const sketch::FootingSketch& sketch,
                        const QString& name);

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;

private:
    SketchObject(sketch::FootingSketch sketch, QObject* parent);

    sketch::FootingSketch sketch_;
};

}  // namespace footing::sheetpdf
