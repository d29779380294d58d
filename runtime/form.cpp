/*
 * Builds and runs a fixed-size window from a FormDescription. Labels, lines, shapes and pictures
 * are windowless and are painted into one cached image, the layer, which is rebuilt only after a
 * change nulls it. Text boxes, buttons and combo boxes are real Qt widgets placed above it.
 * Construction runs in a set order: window, controls and their name index, stacking, event
 * bindings, then tab order and focus. Every public call reaches a control by name through
 * Private::find, which throws RuntimeError for an unknown name or wrong kind. Handlers run inside
 * Guarded, so their failures are logged and the event loop carries on.
 */
#include "runtime/form.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QtDebug>
#include <exception>
#include <unordered_map>
#include <vector>

#include "runtime/font_mapping.h"
#include "runtime/platform_choice.h"
#include "runtime/print_image.h"
#include "runtime/windowless_painter.h"

namespace footing::runtime {
namespace {

// An explicit length, since a string_view need not end in NUL.
QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Quoted(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

// The article is included so messages read "\"x\" is a label, not a text box".
const char* KindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::Label:
            return "a label";
        case ControlKind::TextBox:
            return "a text box";
        case ControlKind::CommandButton:
            return "a command button";
        case ControlKind::ComboBox:
            return "a combo box";
        case ControlKind::Line:
            return "a line";
        case ControlKind::Shape:
            return "a shape";
        case ControlKind::Picture:
            return "a picture";
    }
    return "a control";
}

bool IsEnterKey(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

QRect WidgetGeometry(const TwipRect& place) {
    // Ratio 1.0: widgets are placed in logical pixels.
    return DeviceRect(LogicalBox(place), 1.0);
}

QLineEdit* CreateTextBox(const Control& control, QWidget* parent) {
    auto* edit = new QLineEdit(ToQString(control.caption), parent);
    edit->setToolTip(ToQString(control.toolTip));
    // The font is picked from the text just set, so an Arabic caption gets a font with its
    // letters.
    edit->setFont(MappedFont(control.font, edit->text()));
    edit->setGeometry(WidgetGeometry(control.place));
    return edit;
}

QPushButton* CreateButton(const Control& control, QWidget* parent) {
    auto* button = new QPushButton(ToQString(control.caption), parent);
    button->setFont(MappedFont(control.font, button->text()));
    // Enter is routed by keyPressEvent and eventFilter, so the button takes no default role from
    // focus.
    button->setAutoDefault(false);
    button->setGeometry(WidgetGeometry(control.place));
    return button;
}

QComboBox* CreateComboBox(const Control& control, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    // Typed text never becomes a new row; the rows stay the description's items.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Only the list and the arrow keys choose a row. Typing completes nothing, and leaving
    // the edit field must not choose the row whose text was typed (Qt would, and report it
    // as a pick).
    combo->setCompleter(nullptr);
    // Drops every connection from the edit field's editingFinished to the combo itself.
    QObject::disconnect(combo->lineEdit(), &QLineEdit::editingFinished, combo, nullptr);
    for (const std::string_view item : control.items) {
        combo->addItem(ToQString(item));
    }
    // No row is current at start, so selectedRow is -1 until the user picks one, while the field
    // shows the caption.
    combo->setCurrentIndex(-1);
    combo->setEditText(ToQString(control.caption));
    combo->setFont(MappedFont(control.font, combo->currentText()));
    QPalette palette = combo->palette();
    // Base is the edit field's background, so the control's back colour fills it.
    palette.setColor(QPalette::Base,
                     QColor(control.backColor.r, control.backColor.g, control.backColor.b));
    combo->setPalette(palette);
    combo->setGeometry(WidgetGeometry(control.place));
    return combo;
}

/// A modal box with a prompt, OK and Cancel, and an edit field under them.
struct InputDialog {
    QDialog dialog;
    QLineEdit* edit = nullptr;

    InputDialog(QWidget* parent, const QString& prompt, const QString& title,
                const QString& defaultText)
        : dialog(parent) {
        dialog.setWindowTitle(title);
        auto* label = new QLabel(prompt, &dialog);
        label->setWordWrap(true);
        // Gives the wrapped prompt a minimum width to wrap within.
        label->setMinimumWidth(260);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                             Qt::Vertical, &dialog);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        edit = new QLineEdit(defaultText, &dialog);
        // The default text starts selected, so typing replaces it.
        edit->selectAll();
        edit->setFocus();
        auto* layout = new QGridLayout(&dialog);
        // The dialog takes the size its layout asks for and cannot be resized.
        layout->setSizeConstraint(QLayout::SetFixedSize);
        layout->addWidget(label, 0, 0, Qt::AlignTop);
        layout->addWidget(buttons, 0, 1, Qt::AlignTop);
        // The edit field spans both columns, under the prompt and the buttons.
        layout->addWidget(edit, 1, 0, 1, 2);
    }
};

/// The run-time state of one control; the description itself never changes.
struct ControlState {
    const Control* control = nullptr;
    QRectF box;  ///< logical pixels; a label that sizes itself changes it
    QString caption;
    BackStyle backStyle = BackStyle::Opaque;
    Rgb backColor;
    bool shown = true;
    QWidget* widget = nullptr;  ///< windowed controls only
    QImage picture;             ///< a fixed image, or the drawing as drawn for the screen
};

/// Runs a handler of the window's so that nothing unwinds through the event loop, which
/// would end the program: whatever it throws is logged under `what` and dropped.
template <typename Handler>
void Guarded(const char* what, Handler handler) noexcept {
    try {
        handler();
    } catch (const std::exception& error) {
        // Logged only; the window stays open and keeps handling events.
        qWarning("%s failed: %s", what, error.what());
    } catch (...) {
        qWarning("%s failed", what);
    }
}

/// Asks for a paint on the next turn of the event loop. Changes made in one handler are
/// painted together before the next event, and a modal box's own loop paints the changes
/// made before it opened while it is open.
void ShowChangeNow(QWidget* widget) {
    // Several calls before the next paint merge into a single paint.
    widget->update();
}

}  // namespace

struct Form::Private {
    // The description's spans and names are static tables that outlive the form.
    FormDescription description;
    std::vector<ControlState> controls;
    // Each control's name maps to its index in controls; the keys are views into the description's
    // tables.
    std::unordered_map<std::string_view, std::size_t> byName;
    QPushButton* defaultButton = nullptr;
    QImage layer;  ///< the windowless controls; null when they must be painted again
    // Set by endProgram; click and menu handlers check it, so nothing runs once the program is
    // ending.
    bool ended = false;

    ControlState& find(std::string_view name) {
        const auto found = byName.find(name);
        if (found == byName.end()) {
            throw RuntimeError("no control named " + Quoted(name));
        }
        return controls[found->second];
    }

    ControlState& find(std::string_view name, ControlKind kind) {
        ControlState& state = find(name);
        if (state.control->kind != kind) {
            throw RuntimeError(Quoted(name) + " is " + KindName(state.control->kind) + ", not " +
                               KindName(kind));
        }
        return state;
    }

    void clickDefaultButton() {
        // A hidden or disabled default button ignores Enter, and with none set Enter does nothing.
        if (defaultButton != nullptr && !defaultButton->isHidden() && defaultButton->isEnabled()) {
            defaultButton->click();
        }
    }

    QWidget* windowed(std::string_view name) {
        ControlState& state = find(name);
        if (state.widget == nullptr) {
            throw RuntimeError(Quoted(name) + " is " + KindName(state.control->kind) +
                               ", which takes no focus or click");
        }
        return state.widget;
    }

    static QFont labelFont(const ControlState& label) {
        return MappedFont(label.control->font, label.caption);
    }

    static void fitLabel(ControlState& label) {
        // Only an auto-sized label follows its caption. Its top-left stays put, while its width
        // becomes the text's advance and its height the font's line height.
        if (!label.control->autoSize) {
            return;
        }
        const QFontMetrics metrics(labelFont(label));
        label.box.setSize(QSizeF(metrics.horizontalAdvance(label.caption), metrics.height()));
    }

    QRectF clientBox() const {
        return {0.0, 0.0, ToPixels(description.clientWidth), ToPixels(description.clientHeight)};
    }

    const QImage& layerAt(qreal ratio) {
        // Repainted on first use, after a change nulled the cache, or when the ratio changes, as
        // when the window moves to a screen at ratio 2.
        if (layer.isNull() || layer.devicePixelRatio() != ratio) {
            layer = paintLayer(ratio, true);
        }
        return layer;
    }

    /// A picture at the ratio: a drawing is drawn for it, and kept when `keep` says so (the
    /// screen's ratio), so a repaint only copies it.
    static QImage pictureAt(ControlState& state, qreal ratio, bool keep) {
        const PictureDrawing drawing = state.control->drawing;
        // A picture without a drawing has only its fixed image, whatever the ratio.
        if (drawing == nullptr) {
            return state.picture;
        }
        // The kept drawing is reused while its ratio matches the one asked for.
        if (!state.picture.isNull() && state.picture.devicePixelRatio() == ratio) {
            return state.picture;
        }
        QImage drawn = DrawnPicture(ratio, state.box, drawing);
        drawn.setDevicePixelRatio(ratio);
        // Other ratios, as for printing, pass keep false, so the screen's copy is not replaced.
        if (keep) {
            state.picture = drawn;
        }
        return drawn;
    }

    QImage paintLayer(qreal ratio, bool keepPictures) {
        // The format has no alpha; filling with the form's back colour gives every pixel a value
        // first.
        QImage image(DeviceRect(clientBox(), ratio).size(), QImage::Format_RGB32);
        const Rgb back = description.backColor;
        image.fill(QColor(back.r, back.g, back.b));
        // Listed front to back: the last is painted first.
        for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
            ControlState& state = *it;
            // Hidden controls are skipped, and so are widgets, which paint themselves above the
            // layer.
            if (!state.shown || state.widget != nullptr) {
                continue;
            }
            const Control& control = *state.control;
            switch (control.kind) {
                case ControlKind::Label:
                    PaintLabel(image, ratio,
                               {state.box, state.caption, labelFont(state), control.foreColor,
                                state.backColor, state.backStyle, control.alignment});
                    break;
                case ControlKind::Line:
                    PaintLine(image, ratio, control);
                    break;
                case ControlKind::Shape:
                    PaintShape(image, ratio, state.box, control);
                    break;
                case ControlKind::Picture:
                    PaintPicture(image, ratio, state.box, pictureAt(state, ratio, keepPictures));
                    break;
                default:
                    break;
            }
        }
        // With ratio 2, a 400×300 form's 800×600 image draws at 400×300 logical pixels.
        image.setDevicePixelRatio(ratio);
        return image;
    }
};

Form::Form(const FormDescription& description, QWidget* parent)
    : QWidget(parent), d_(std::make_unique<Private>()) {
    // The steps run in this order because bindEvents and setUpTabOrder look controls up in byName,
    // which createControls fills, and stackControls raises the widgets it made.
    d_->description = description;
    setUpWindow();
    createControls();
    stackControls();
    bindEvents();
    setUpTabOrder();
}

void Form::setUpWindow() {
    const FormDescription& description = d_->description;
    // paintEvent covers every pixel with the layer, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The client area's size at ratio 1, fixed so the window cannot be resized.
    setFixedSize(DeviceRect(d_->clientBox(), 1.0).size());
    // The frame flags are set only when the form is a top-level window.
    if (parentWidget() == nullptr) {
        setWindowFlag(Qt::FramelessWindowHint, description.frameless);
        setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, !description.frameless);
    }
    setWindowTitle(ToQString(description.title));
    if (description.icon != nullptr) {
        setWindowIcon(description.icon());
    }
}

void Form::createControls() {
    const FormDescription& description = d_->description;
    // Reserved up front, so the vector does not reallocate while controls are added.
    d_->controls.reserve(description.controls.size());
    for (const Control& control : description.controls) {
        // emplace fails for a name already present, so a duplicate throws before its state is
        // added.
        if (!d_->byName.emplace(control.name, d_->controls.size()).second) {
            throw RuntimeError("two controls named " + Quoted(control.name));
        }
        ControlState& state = d_->controls.emplace_back();
        state.control = &control;
        state.box = LogicalBox(control.place);
        state.caption = ToQString(control.caption);
        state.backStyle = control.backStyle;
        state.backColor = control.backColor;
        state.shown = control.visible;
        switch (control.kind) {
            case ControlKind::Label:
                Private::fitLabel(state);
                break;
            case ControlKind::Picture:
                // A fixed image is loaded once here; a drawing is made later by pictureAt, at the
                // ratio it is painted at.
                if (control.drawing == nullptr && control.picture != nullptr) {
                    state.picture = control.picture();
                }
                break;
            case ControlKind::TextBox:
                state.widget = CreateTextBox(control, this);
                // Filtered so that Enter in the text box clicks the default button.
                state.widget->installEventFilter(this);
                break;
            case ControlKind::CommandButton:
                state.widget = CreateButton(control, this);
                break;
            case ControlKind::ComboBox: {
                auto* combo = CreateComboBox(control, this);
                // Return may reach the list or its edit field, depending on who has focus.
                combo->installEventFilter(this);
                combo->lineEdit()->installEventFilter(this);
                state.widget = combo;
                break;
            }
            default:
                break;
        }
        // A windowless control hidden at start is simply skipped by paintLayer, but a widget must
        // be hidden itself.
        if (state.widget != nullptr && !state.shown) {
            state.widget->hide();
        }
    }
}

void Form::stackControls() {
    // Windowed controls stack among themselves in the listed order, the first in front.
    for (auto it = d_->controls.rbegin(); it != d_->controls.rend(); ++it) {
        if (it->widget != nullptr) {
            // Going back to front and raising each, the first listed widget is raised last and
            // ends up in front.
            it->widget->raise();
        }
    }
}

void Form::bindEvents() {
    for (const EventBinding& binding : d_->description.events) {
        ControlState& state = d_->find(binding.control);
        const ClickHandler handler = binding.onClick;
        // The handler is captured by value, and ended is checked at click time, since an earlier
        // handler may have ended the program.
        const auto run = [this, handler] {
            if (d_->ended || handler == nullptr) {
                return;
            }
            Guarded("A click handler", [&] { handler(*this); });
        };
        if (state.control->kind == ControlKind::CommandButton) {
            connect(static_cast<QPushButton*>(state.widget), &QPushButton::clicked, this, run);
        } else if (state.control->kind == ControlKind::ComboBox) {
            // activated fires for a user's pick of a row, not for setEditText, which also clears
            // the index.
            connect(static_cast<QComboBox*>(state.widget), &QComboBox::activated, this, run);
        } else {
            // Only command buttons and combo boxes can be bound; any other kind makes construction
            // throw.
            throw RuntimeError(Quoted(binding.control) + " is " + KindName(state.control->kind) +
                               ", which has no click");
        }
    }
    const FormDescription& description = d_->description;
    if (!description.defaultButton.empty()) {
        // find with a kind throws unless the default is a command button, so the cast holds.
        d_->defaultButton = static_cast<QPushButton*>(
            d_->find(description.defaultButton, ControlKind::CommandButton).widget);
        // The toolkit's own emphasis; Enter itself is routed by keyPressEvent and the filter.
        d_->defaultButton->setDefault(true);
    }
}

void Form::setUpTabOrder() {
    const FormDescription& description = d_->description;
    QWidget* previous = nullptr;
    for (const std::string_view name : description.tabOrder) {
        // windowed throws for a windowless name, since only widgets take focus.
        QWidget* next = d_->windowed(name);
        if (previous != nullptr) {
            // Each step links the previous widget to the next, so the chain follows tabOrder.
            QWidget::setTabOrder(previous, next);
        }
        previous = next;
    }
    if (!description.initialFocus.empty()) {
        // An empty initialFocus leaves focus where Qt puts it.
        d_->windowed(description.initialFocus)->setFocus();
    }
}

Form::~Form() = default;

QString Form::caption(std::string_view label) const {
    // The state's caption, which setCaption may have changed from the description's.
    return d_->find(label, ControlKind::Label).caption;
}

void Form::setCaption(std::string_view label, const QString& caption) {
    ControlState& state = d_->find(label, ControlKind::Label);
    state.caption = caption;
    Private::fitLabel(state);
    // Nulling the cache makes the next paint redraw the label with its new caption and size.
    d_->layer = QImage();
    ShowChangeNow(this);
}

void Form::setBackStyle(std::string_view label, BackStyle style) {
    d_->find(label, ControlKind::Label).backStyle = style;
    d_->layer = QImage();
    ShowChangeNow(this);
}

void Form::setBackColor(std::string_view label, Rgb color) {
    d_->find(label, ControlKind::Label).backColor = color;
    d_->layer = QImage();
    ShowChangeNow(this);
}

BackStyle Form::backStyle(std::string_view label) const {
    return d_->find(label, ControlKind::Label).backStyle;
}

Rgb Form::backColor(std::string_view label) const {
    return d_->find(label, ControlKind::Label).backColor;
}

QString Form::text(std::string_view textBox) const {
    // Read from the widget, so it includes what the user typed.
    return static_cast<QLineEdit*>(d_->find(textBox, ControlKind::TextBox).widget)->text();
}

void Form::setText(std::string_view textBox, const QString& text) {
    const ControlState& state = d_->find(textBox, ControlKind::TextBox);
    auto* edit = static_cast<QLineEdit*>(state.widget);
    edit->setText(text);
    // The font is chosen again, so text switched to or from Arabic gets a matching font.
    edit->setFont(MappedFont(state.control->font, text));
    ShowChangeNow(edit);
}

void Form::setEditText(std::string_view comboBox, const QString& text) {
    const ControlState& state = d_->find(comboBox, ControlKind::ComboBox);
    auto* combo = static_cast<QComboBox*>(state.widget);
    {
        // Signals are blocked, so setting the text from code emits nothing from the combo.
        const QSignalBlocker blocker(combo);
        // The index is cleared first, so no row stays selected under text that may not match it.
        combo->setCurrentIndex(-1);
        combo->setEditText(text);
    }
    combo->setFont(MappedFont(state.control->font, text));
    ShowChangeNow(combo);
}

QString Form::editText(std::string_view comboBox) const {
    return static_cast<QComboBox*>(d_->find(comboBox, ControlKind::ComboBox).widget)->currentText();
}

int Form::selectedRow(std::string_view comboBox) const {
    // -1 when no row is picked, including after setEditText.
    return static_cast<QComboBox*>(d_->find(comboBox, ControlKind::ComboBox).widget)
        ->currentIndex();
}

bool Form::isShown(std::string_view control) const {
    return d_->find(control).shown;
}

void Form::setShown(std::string_view control, bool shown) {
    ControlState& state = d_->find(control);
    state.shown = shown;
    if (state.widget != nullptr) {
        state.widget->setVisible(shown);
    } else {
        // Only a windowless control's visibility is in the cached layer.
        d_->layer = QImage();
    }
    ShowChangeNow(this);
}

// A label gets its starting caption and colours back, and a combo box its starting edit text;
// every kind gets the visibility it started with.
void Form::showAsAtStart(std::string_view name) {
    ControlState& state = d_->find(name);
    const Control& control = *state.control;
    if (control.kind == ControlKind::Label) {
        state.caption = ToQString(control.caption);
        state.backStyle = control.backStyle;
        state.backColor = control.backColor;
        Private::fitLabel(state);
        d_->layer = QImage();
    } else if (control.kind == ControlKind::ComboBox) {
        setEditText(name, ToQString(control.caption));
    }
    // setShown also asks for the paint that shows the label reset above.
    setShown(name, control.visible);
}

QWidget* Form::windowedControl(std::string_view name) const {
    const auto found = d_->byName.find(name);
    // Returns null, not a throw, for an unknown name or a windowless control; Run relies on this
    // when initialFocus is empty.
    return found == d_->byName.end() ? nullptr : d_->controls[found->second].widget;
}

QImage Form::windowlessImage() const {
    // The cached layer at the screen's current ratio, built on demand.
    return d_->layerAt(devicePixelRatioF());
}

QImage Form::windowImage() {
    // The window rendered as it looks on screen, at the screen's ratio.
    return grab().toImage();
}

QImage Form::windowImage(qreal ratio) {
    // keepPictures false: drawings made at this ratio are not kept, so the screen's copies stay.
    QImage image = d_->paintLayer(ratio, false);
    QPainter painter(&image);
    // Children are listed back to front; each widget is drawn by its style at the image's
    // resolution, not scaled up from the screen.
    for (QObject* child : children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // Skips children that are not widgets, separate windows such as an open dialog, and hidden
        // widgets.
        if (widget == nullptr || widget->isWindow() || widget->isHidden()) {
            continue;
        }
        // Each widget at its own position, together with its children, such as a combo's edit
        // field.
        widget->render(&painter, widget->pos(), QRegion(), QWidget::DrawChildren);
    }
    painter.end();
    return image;
}

void Form::messageBox(const QString& prompt, const QString& title) {
    QMessageBox box(QMessageBox::NoIcon, title, prompt, QMessageBox::Ok, this);
    box.exec();
}

QString Form::inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                       int xTwips, int yTwips) {
    InputDialog input(this, prompt, title, defaultText);
    // The form's screen, or the primary one if the form has none yet.
    const QScreen* where = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    const QPoint origin = where != nullptr ? where->geometry().topLeft() : QPoint();
    // x and y are offsets from that screen's top-left, converted from twips to logical pixels.
    input.dialog.move(origin + QPoint(qRound(ToPixels(xTwips)), qRound(ToPixels(yTwips))));
    // Cancel or closing returns an empty string, the same as accepting an empty field.
    if (input.dialog.exec() != QDialog::Accepted) {
        return {};
    }
    return input.edit->text();
}

QString Form::saveFileName(const QString& title, const QString& suggestedName,
                           const QString& filters) {
    // Qt's own dialog, the same on every desktop and under a test.
    return QFileDialog::getSaveFileName(this, title, suggestedName, filters, nullptr,
                                        QFileDialog::DontUseNativeDialog);
}

void Form::copyToClipboard(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

void Form::printWindowImage() {
    const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
    // Throws instead of asking for a printer when no default printer is set.
    if (printerInfo.isNull()) {
        throw RuntimeError("no default printer");
    }
    QPrinter printer(printerInfo, QPrinter::HighResolution);
    // The page gets the window's logical size and a callback that renders the window at whatever
    // ratio it needs.
    PrintWindowPage(printer, size(), [this](qreal ratio) { return windowImage(ratio); });
}

void Form::endProgram() {
    // ended is set first, so handlers set off while closing do nothing.
    d_->ended = true;
    close();
    // Makes QApplication::exec in Run return 0.
    QCoreApplication::exit(0);
}

void Form::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // The whole surface comes from the cached layer; widgets paint themselves on top.
    painter.drawImage(QPointF(0.0, 0.0), d_->layerAt(devicePixelRatioF()));
}

void Form::keyPressEvent(QKeyEvent* event) {
    if (!IsEnterKey(*event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A focused button takes Enter as its own click; anything else clicks the default.
    auto* button = qobject_cast<QPushButton*>(focusWidget());
    // Only a button of this form takes Enter as its own click.
    if (button != nullptr && button->parentWidget() == this) {
        button->click();
    } else {
        d_->clickDefaultButton();
    }
    // Accepted so Enter goes no further up.
    event->accept();
}

void Form::contextMenuEvent(QContextMenuEvent* event) {
    // Only the window's own surface (background, labels, drawing) has the menu: a button,
    // a text box or the list passes its right click up here when it has no menu of its own.
    const bool overWidget = childAt(event->pos()) != nullptr;
    if (d_->description.contextMenu.empty() || d_->ended || overWidget) {
        event->accept();
        return;
    }
    QMenu menu(this);
    std::vector<std::pair<QAction*, ClickHandler>> commands;
    for (const MenuCommand& command : d_->description.contextMenu) {
        QAction* action = menu.addAction(ToQString(command.text));
        bool enabled = true;
        if (command.enabled != nullptr) {
            enabled = false;  // a test that fails leaves its command disabled
            Guarded("A menu command's test", [&] { enabled = command.enabled(*this); });
        }
        action->setEnabled(enabled);
        commands.emplace_back(action, command.onChoose);
    }
    // Blocks in the menu's own loop and returns null when the menu is dismissed, which matches no
    // action.
    QAction* chosen = menu.exec(event->globalPos());
    event->accept();
    for (const auto& [action, handler] : commands) {
        // ended is checked again, since events handled while the menu was open may have ended the
        // program.
        if (action == chosen && handler != nullptr && !d_->ended) {
            Guarded("A menu command", [&] { handler(*this); });
        }
    }
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    // Text boxes and the list's edit field would swallow Enter or let it through to the
    // form only sometimes; the default button takes it here, exactly once.
    if (event->type() == QEvent::KeyPress && IsEnterKey(*static_cast<QKeyEvent*>(event))) {
        d_->clickDefaultButton();
        // Consumed even when there is no default button to click.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

namespace {

// Looks for Qt's -platform option in any of its spellings; when it is given, PreferredPlatform is
// told so.
bool HasPlatformArgument(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-platform" || argument == "--platform" ||
            argument.starts_with("-platform=") || argument.starts_with("--platform=")) {
            return true;
        }
    }
    return false;
}

void PreferX11(int argc, char** argv) {
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    const QByteArray xDisplay = qgetenv("DISPLAY");
    const QByteArray waylandDisplay = qgetenv("WAYLAND_DISPLAY");
    const std::string platform = PreferredPlatform(
        {.chosen = std::string_view(chosen.constData(), static_cast<std::size_t>(chosen.size())),
         .chosenOnCommandLine = HasPlatformArgument(argc, argv),
         .xDisplay =
             std::string_view(xDisplay.constData(), static_cast<std::size_t>(xDisplay.size())),
         .waylandDisplay = std::string_view(waylandDisplay.constData(),
                                            static_cast<std::size_t>(waylandDisplay.size()))});
    // An empty result leaves the platform as Qt would choose it.
    if (!platform.empty()) {
        // Set in the environment, where QApplication reads it when constructed.
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(platform));
    }
}

}  // namespace

int Run(int& argc, char** argv, const FormDescription& description) {
    // Runs before QApplication exists, because that is when the platform is chosen.
    PreferX11(argc, argv);
    QApplication app(argc, argv);
    // The application-wide default font, so message boxes and dialogs use the mapped family too.
    QApplication::setFont(MappedFont(kDefaultFont));
    Form form(description);
    if (const QScreen* screen = QGuiApplication::primaryScreen(); screen != nullptr) {
        const QRect area = screen->geometry();
        // Centred: a 1920-wide screen and a 600-wide form put the form at x = 660.
        form.move(area.x() + (area.width() - form.width()) / 2,
                  area.y() + (area.height() - form.height()) / 2);
    }
    form.show();
    form.activateWindow();
    // Focus is given again once the window is shown and active; an unknown or empty name gives
    // null and is skipped.
    if (QWidget* focus = form.windowedControl(description.initialFocus); focus != nullptr) {
        focus->setFocus();
    }
    return QApplication::exec();
}

}  // namespace footing::runtime
