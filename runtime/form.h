#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/form_description.h"

namespace footing::runtime {

/// A run-time error of a form operation: no such control, no printer, printing failed.
class RuntimeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A window built from a FormDescription. Windowed controls are real widgets; windowless
/// ones are painted back to front into one image of the client area, which is what the
/// window shows behind its widgets, what tests read and what printing sends.
///
///     footing::runtime::Form form(footing::ui::Form1());
///     form.setCaption("Label14", "7.65");
///     form.setShown("Shape4", true);
///     QImage image = form.windowImage();
class Form : public QWidget {
    Q_OBJECT

public:
    explicit Form(const FormDescription& description, QWidget* parent = nullptr);
    ~Form() override;

    // Properties. Each change is on the screen before the next event is handled.
    // An unknown control name, or one of the wrong kind, throws RuntimeError.
    QString caption(std::string_view label) const;
    void setCaption(std::string_view label, const QString& caption);
    void setBackStyle(std::string_view label, BackStyle style);
    void setBackColor(std::string_view label, Rgb color);
    BackStyle backStyle(std::string_view label) const;
    Rgb backColor(std::string_view label) const;
    QString text(std::string_view textBox) const;
    void setText(std::string_view textBox, const QString& text);
    /// Sets a combo box's edit text without choosing a row and without a click.
    void setEditText(std::string_view comboBox, const QString& text);
    QString editText(std::string_view comboBox) const;
    /// The chosen row, 0-based, or -1 when none is chosen.
    int selectedRow(std::string_view comboBox) const;
    /// The visible property of any control (windowed or not).
    bool isShown(std::string_view control) const;
    void setShown(std::string_view control, bool shown);

    /// Returns a control to how the window first showed it: a label's caption and colours,
    /// a list's edit text with no row chosen, and the visibility of any control. A text
    /// box keeps its text: that is the user's.
    void showAsAtStart(std::string_view control);

    /// The windowed control of that name (QLineEdit, QPushButton or QComboBox), or nullptr.
    QWidget* windowedControl(std::string_view name) const;

    /// The windowless controls painted over the back colour, at the device pixel ratio.
    QImage windowlessImage() const;
    /// The client area exactly as it shows now, hidden controls absent.
    QImage windowImage();
    /// The same at `ratio` image pixels per window pixel (the page's resolution when
    /// printing): everything is drawn at that resolution, nothing is scaled up.
    QImage windowImage(qreal ratio);

    // Services of the runtime.
    /// A modal box with the prompt, the title, an OK button and no icon.
    void messageBox(const QString& prompt, const QString& title);
    /// A modal box with the prompt, the title, an edit field holding defaultText, OK and
    /// Cancel, its top-left corner x, y twips from the screen's corner. The text on OK,
    /// the empty text on Cancel.
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                     int xTwips, int yTwips);
    /// A modal file dialog asking where to save, starting with suggestedName; its filters
    /// as Qt writes them ("PDF (*.pdf);;HTML (*.html)"). The chosen path, or "" on Cancel.
    QString saveFileName(const QString& title, const QString& suggestedName,
                         const QString& filters);
    /// Puts the text on the system clipboard.
    void copyToClipboard(const QString& text);
    /// Prints the window's image to the default printer as large as the page allows, at
    /// kPageDotsPerInch. Never opens a dialog. Throws RuntimeError when there is no printer
    /// or printing fails.
    void printWindowImage();
    /// Closes the window and ends the program with status 0.
    void endProgram();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The steps of building the window from its description, in this order.
    void setUpWindow();
    void createControls();
    void stackControls();
    void bindEvents();
    void setUpTabOrder();

    struct Private;
    std::unique_ptr<Private> d_;
};

/// Builds the application and the form, centres it on the screen, puts the focus in the
/// description's initial control and runs the event loop. Returns the exit status.
int Run(int& argc, char** argv, const FormDescription& description);

}  // namespace footing::runtime
