/*
 * Builds Qt widgets for dialog controls and makes them behave like Win32 controls.
 * CreateDialogControl makes the widget, stores its id, style and order as Qt properties, and
 * connects its signals; these reach the parent window as WM_COMMAND or WM_NOTIFY messages through
 * the Notify functions. The control classes keep no copy of the contents: they cast m_hWnd to the
 * Qt class they need and report an error value when the cast fails. List, combo, tab and check
 * state is changed with signals blocked, so the parent hears of the user's changes there; edits
 * report the program's changes as well.
 */
#include "platform/Controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMap>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabBar>
#include <QTextCursor>
#include <algorithm>
#include <cctype>

#include "platform/ControlWidgets.h"
#include "platform/DialogTemplate.h"
#include "platform/Menu.h"
#include "platform/WndRegistry.h"

namespace {

// CheckInGroup sorts siblings by this property. A widget without it takes no part in radio groups.
constexpr const char* kOrderProperty = "kelmoraOrder";
constexpr const char* kRawTextProperty = "kelmoraText";

QString Q(const char* s) { return QString::fromUtf8(s ? s : ""); }
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toUtf8().toStdString(); }

// A widget without the property gives 0, that is, no style bits.
DWORD StyleOf(const QWidget* w) { return static_cast<DWORD>(w->property(kStyleProperty).toULongLong()); }

int CompareNoCase(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive); }

// A label shows "&&" as "&" and drops single "&" (mnemonics are not drawn on static text).
QString LabelText(const QString& s) {
    // "R&&&D" gives "R&D": the first two signs make one, and the third is dropped as a mnemonic
    // mark. A single "&" at the very end is dropped too.
    QString out;
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            if (i + 1 < s.size() && s[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += s[i];
    }
    return out;
}

// Expects bare line feeds, as QPlainTextEdit returns them: "a\nb" becomes "a\r\nb". FromCrLf is
// the way back.
std::string ToCrLf(const QString& s) {
    std::string in = S(s), out;
    for (char c : in) {
        if (c == '\n')
            out += "\r\n";
        else
            out += c;
    }
    return out;
}

QString FromCrLf(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // CR LF and a lone CR both become one line feed, so "a\r\nb\rc" turns into "a\nb\nc".
        // Skipping the LF after a CR keeps a line end from counting twice.
        if (s[i] == '\r') {
            out += '\n';
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
        } else {
            out += s[i];
        }
    }
    return Q(out);
}

// Search order of a list or combo box: after start, wrapping round to start itself.
template <class Match>
int SearchFrom(int count, int startAfter, Match match) {
    if (count <= 0) return -1;
    // With 5 items and startAfter 3, the order is 4, 0, 1, 2, 3, so the start item is tried last.
    // A start that is negative or past the end begins at 0. For the last item first equals count,
    // and the modulo below brings it back to 0.
    int first = (startAfter < 0 || startAfter >= count) ? 0 : startAfter + 1;
    for (int n = 0; n < count; ++n) {
        int i = (first + n) % count;
        if (match(i)) return i;
    }
    return -1;
}

// Sends WM_COMMAND with the control id in the low word, the notification code in the high word and
// the widget as lParam. Nothing is sent when the widget has no window object or no parent.
void NotifyFrom(QWidget* w, int code) {
    CWnd* wnd = CWnd::FromHandle(w);
    if (!wnd) return;
    CWnd* parent = wnd->GetParent();
    if (!parent) return;
    // This runs inside Qt signal handlers, and an exception must not travel through Qt's own code,
    // so it ends here.
    GuardedCall([&] {
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(wnd->GetDlgCtrlID()), static_cast<WORD>(code)),
                            reinterpret_cast<LPARAM>(w));
    });
}

// The edit's own menu, run through the modal seam. Its popup leaves the edit's focus, text and
// selection alone; the command acts on the edit as its key would.
void RunEditMenu(QLineEdit* e, const QPoint& at) {
    const bool writable = !e->isReadOnly();
    // A field that hides its text, such as a password, counts as having no selection, which greys
    // Cut, Copy and Delete.
    const bool selected = e->hasSelectedText() && e->echoMode() == QLineEdit::Normal;
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const bool canPaste = writable && clipboard && !clipboard->text().isEmpty();
    const bool all = !e->text().isEmpty() && e->selectedText() == e->text();
    // Items that cannot act now stay in the menu but are greyed, so the layout of the menu does
    // not change.
    auto state = [](bool on) { return MF_STRING | (on ? 0u : MF_GRAYED); };
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(state(writable && e->isUndoAvailable()), kEditUndo, "&Undo");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(state(writable && selected), kEditCut, "Cu&t");
    menu.AppendMenu(state(selected), kEditCopy, "&Copy");
    menu.AppendMenu(state(canPaste), kEditPaste, "&Paste");
    menu.AppendMenu(state(writable && selected), kEditDelete, "&Delete");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(state(!e->text().isEmpty() && !all), kEditSelectAll, "Select &All");
    const QPoint g = e->mapToGlobal(at);
    // The menu runs a modal loop in which the edit can be destroyed. The QPointer then becomes
    // null, and the chosen command is dropped.
    QPointer<QLineEdit> edit(e);
    // TPM_RETURNCMD hands back the chosen id instead of sending it as a command. A menu closed
    // without a choice matches no case below.
    const UINT id =
        static_cast<UINT>(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, g.x(), g.y(), CWnd::FromHandle(e)));
    if (!edit) return;
    switch (id) {
    case kEditUndo: edit->undo(); break;
    case kEditCut: edit->cut(); break;
    case kEditCopy: edit->copy(); break;
    case kEditPaste: edit->paste(); break;
    // del() removes the selection, or the character after the cursor when there is none; the item
    // is enabled only with a selection.
    case kEditDelete: edit->del(); break;
    case kEditSelectAll: edit->selectAll(); break;
    default: break;
    }
}

// The WM_NOTIFY counterpart of NotifyFrom, used by the tab control. The header lives on this
// function's stack, so a receiver must not keep its address after the message returns.
void NotifyNmhdrFrom(QWidget* w, int code) {
    CWnd* wnd = CWnd::FromHandle(w);
    if (!wnd) return;
    CWnd* parent = wnd->GetParent();
    if (!parent) return;
    NMHDR hdr;
    hdr.hwndFrom = w;
    hdr.idFrom = static_cast<UINT>(wnd->GetDlgCtrlID());
    hdr.code = code;
    GuardedCall([&] { parent->SendMessage(WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr)); });
}

// Auto radio buttons: a click checks the button and clears the others of its group, the
// group running from the last control marked WS_GROUP up to the next one.
void CheckInGroup(QRadioButton* clicked) {
    QWidget* parent = clicked->parentWidget();
    if (!parent) return;
    std::vector<QWidget*> siblings;
    for (QObject* o : parent->children())
        if (o->isWidgetType() && o->property(kOrderProperty).isValid()) siblings.push_back(static_cast<QWidget*>(o));
    // Qt changes the order of children() when a widget is raised or lowered, so the group limits
    // are found in the stored order.
    std::sort(siblings.begin(), siblings.end(), [](QWidget* a, QWidget* b) {
        return a->property(kOrderProperty).toInt() < b->property(kOrderProperty).toInt();
    });
    auto at = std::find(siblings.begin(), siblings.end(), clicked);
    // A radio button without an order has no known group: it is checked and no other button is
    // touched.
    if (at == siblings.end()) {
        clicked->setChecked(true);
        return;
    }
    // Example: four siblings in order, with WS_GROUP on the first and the fourth. A click on the
    // second walks back to the first and forward to the fourth, which is left out, so the buttons
    // among the first three are set. A clicked button that has WS_GROUP itself starts the group.
    // Without a mark the range runs to the first or last sibling.
    auto begin = at;
    while (begin != siblings.begin() && !(StyleOf(*begin) & WS_GROUP)) --begin;
    auto end = at + 1;
    while (end != siblings.end() && !(StyleOf(*end) & WS_GROUP)) ++end;
    // setChecked emits toggled but not clicked, so the buttons cleared here send no BN_CLICKED.
    // Other kinds of control inside the range are passed over.
    for (auto it = begin; it != end; ++it)
        if (auto* r = qobject_cast<QRadioButton*>(*it)) r->setChecked(r == clicked);
}

void WireButton(QAbstractButton* b) {
    QObject::connect(b, &QAbstractButton::clicked, b, [b](bool) {
        // Qt's own exclusive mode is off for these buttons, so a click on a checked one unchecks
        // it. CheckInGroup checks it again, and must run first so that the parent sees the final
        // state when BN_CLICKED arrives.
        if (auto* r = qobject_cast<QRadioButton*>(b)) CheckInGroup(r);
        NotifyFrom(b, BN_CLICKED);
    });
}

QMap<QString, CustomControlFactory>& CustomFactories() {
    // Built on first use, so a class can be registered even while static objects are still being
    // constructed.
    static QMap<QString, CustomControlFactory> m;
    return m;
}

}  // namespace

// Picks the class by what the widget is or derives from, so a custom widget built on QLabel gets a
// CStatic. The object is returned without being attached to the widget; one that fits no test gets
// a plain CWnd.
CWnd* MakeControlWrapper(QWidget* w) {
    if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QGroupBox*>(w)) return new CButton;
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) return new CEdit;
    if (qobject_cast<QListWidget*>(w)) return new CListBox;
    if (qobject_cast<QComboBox*>(w)) return new CComboBox;
    if (qobject_cast<QTabBar*>(w)) return new CTabCtrl;
    if (qobject_cast<QLabel*>(w)) return new CStatic;
    if (qobject_cast<QStatusBar*>(w)) return new CStatusBar;
    return new CWnd;
}

// ---- widgets ----

int TabStopDelegate::StopAfter(int x, int tabIndex) const {
    // Positions are pixels from the left edge of the row, and the result always lies beyond x.
    // With a step of 48, x = 47 goes to 48 and x = 48 goes to 96.
    if (m_stopsPixels.empty()) {
        int step = DluToPixelsX(32);
        return (x / step + 1) * step;
    }
    // A single stop is a repeating distance: with a stop of 40, x = 85 goes to 120.
    if (m_stopsPixels.size() == 1) {
        int step = std::max(1, m_stopsPixels[0]);
        return (x / step + 1) * step;
    }
    // With several stops, each tab has its own column. Text that already runs past its stop pushes
    // the next column just one pixel on, so columns never run backwards.
    if (tabIndex < static_cast<int>(m_stopsPixels.size())) return std::max(m_stopsPixels[tabIndex], x + 1);
    // Tabs beyond the list repeat the last distance. With stops 40 and 100, the third tab (index
    // 2) goes to 100 + 1 * 60 = 160 and the fourth to 220. The minimum step of 1 covers stops that
    // do not rise.
    int last = m_stopsPixels.back();
    int step = std::max(1, last - m_stopsPixels[m_stopsPixels.size() - 2]);
    return std::max(x + 1, last + (tabIndex - static_cast<int>(m_stopsPixels.size()) + 1) * step);
}

void TabStopDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    QString text = opt.text;
    // The style draws the row's background, selection and focus from an option without text. The
    // text is drawn afterwards, since the style knows nothing of the tab stops.
    opt.text.clear();
    QWidget* view = const_cast<QWidget*>(opt.widget);
    QStyle* style = view ? view->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, view);
    painter->save();
    painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    text.remove('\r');
    QStringList parts = text.split('\t');
    // A row of several lines is drawn from its top, each column's lines below each other.
    const bool lines = text.contains('\n');
    const int flags = Qt::AlignLeft | (lines ? Qt::AlignTop : Qt::AlignVCenter | Qt::TextSingleLine);
    int x = 2;
    // Example with stops 40 and 100 and three parts, the first two 14 and 7 pixels wide: the first
    // is drawn at 2 and ends at 16, the second at 40 and ends at 47, the third at 100. Part i
    // follows tab i - 1, and the first part follows none.
    for (int i = 0; i < parts.size(); ++i) {
        if (i > 0) x = StopAfter(x, i - 1);
        QRect r(opt.rect.left() + x, opt.rect.top(), opt.rect.width() - x, opt.rect.height());
        painter->drawText(r, flags, parts[i]);
        // Measured with the drawing flags in a huge rectangle, so nothing is wrapped or cut. For a
        // part of several lines this is the width of the widest one.
        x += opt.fontMetrics.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), flags, parts[i]).width();
    }
    painter->restore();
}

QSize TabStopDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QString text = index.data(Qt::DisplayRole).toString();
    const int lines = static_cast<int>(text.count('\n')) + 1;
    // Three lines with a spacing of 15 need 3 * 15 + 2 = 47 pixels. The style's own height is kept
    // when it is larger.
    if (lines > 1) size.setHeight(std::max(size.height(), lines * option.fontMetrics.lineSpacing() + 2));
    return size;
}

// The delegate is a child of the list, which deletes it. The typed pointer lets
// CListBox::SetTabStops reach the stops.
ListBoxWidget::ListBoxWidget(QWidget* parent) : QListWidget(parent), m_delegate(new TabStopDelegate(this)) {
    setItemDelegate(m_delegate);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows take the height of their text: a text of several lines is not one line high.
    setUniformItemSizes(false);
    // Scrolled by lines, not by rows: a row taller than the list is read to its end.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setSingleStep(fontMetrics().lineSpacing());
}

// Returns false for a widget whose text is not handled here, such as a list or a tab bar, and
// leaves it unchanged.
bool SetControlText(QWidget* w, const std::string& text) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // Signals are not blocked for edits, so a changed text sends EN_CHANGE just as typing
        // does.
        e->setText(Q(text));
        // setText leaves the cursor at the end; moving it back shows the start of a text longer
        // than the field.
        e->setCursorPosition(0);
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
        m->setPlainText(FromCrLf(text));
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setProperty(kRawTextProperty, Q(text));
        l->setText(LabelText(Q(text)));
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->setText(Q(text));
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        g->setTitle(Q(text));
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->isEditable()) {
            // CBN_EDITCHANGE does not follow, because it is tied to textEdited, which Qt emits for
            // the user's typing only.
            c->setEditText(Q(text));
        } else {
            QSignalBlocker block(c);
            // A fixed list can only show one of its items. The match ignores case, and a text that
            // is not found gives index -1, which clears the selection.
            c->setCurrentIndex(c->findText(Q(text), Qt::MatchFixedString));
        }
    } else {
        return false;
    }
    return true;
}

// The reverse of SetControlText: line ends of a multi-line edit come back as CR LF, and a label
// gives its text with the "&" signs. When the result is false, text is left as it was.
bool GetControlText(const QWidget* w, std::string& text) {
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        text = S(e->text());
    else if (auto* m = qobject_cast<const QPlainTextEdit*>(w))
        text = ToCrLf(m->toPlainText());
    else if (auto* l = qobject_cast<const QLabel*>(w))
        text = S(l->property(kRawTextProperty).isValid() ? l->property(kRawTextProperty).toString() : l->text());
    else if (auto* b = qobject_cast<const QAbstractButton*>(w))
        text = S(b->text());
    else if (auto* g = qobject_cast<const QGroupBox*>(w))
        text = S(g->title());
    else if (auto* c = qobject_cast<const QComboBox*>(w))
        text = S(c->currentText());
    else
        return false;
    return true;
}

void RegisterCustomControl(const std::string& className, CustomControlFactory factory) {
    // Registering a name again replaces its factory. This must happen before a dialog that uses
    // the class is built, or the control becomes a plain QWidget.
    CustomFactories()[Q(className)] = factory;
}

// The new widget is a child of client, which owns it. The template position is in dialog units;
// the Create methods below pass zeros here and set their pixel rectangle afterwards.
QWidget* CreateDialogControl(QWidget* client, const DialogControl& c, int order) {
    QWidget* w = nullptr;
    CRect r = MapDialogRect(c.x, c.y, c.cx, c.cy);
    switch (c.kind) {
    case CtlKind::Static: {
        // The low bits hold one kind, not separate flags, so they are masked and compared as a
        // whole. SS_SUNKEN lies outside them and is tested on its own.
        DWORD kind = c.style & 0x1F;
        if (kind == SS_WHITERECT || kind == SS_BLACKRECT || kind == SS_BLACKFRAME) {
            auto* f = new QLabel(client);
            // Filled rectangles take their colour from the Window palette entry, which is painted
            // only with this setting on. A frame keeps its inside unfilled.
            f->setAutoFillBackground(kind != SS_BLACKFRAME);
            QPalette p = f->palette();
            p.setColor(QPalette::Window, kind == SS_BLACKRECT ? Qt::black : Qt::white);
            f->setPalette(p);
            if (kind == SS_BLACKFRAME) f->setFrameStyle(QFrame::Box | QFrame::Plain);
            w = f;
        } else {
            auto* l = new QLabel(client);
            l->setWordWrap(true);
            Qt::Alignment a = Qt::AlignTop;
            a |= kind == SS_CENTER ? Qt::AlignHCenter : kind == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft;
            l->setAlignment(a);
            if (c.style & SS_SUNKEN) l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            w = l;
        }
        break;
    }
    case CtlKind::GroupBox: w = new QGroupBox(client); break;
    case CtlKind::PushButton: {
        auto* b = new QPushButton(client);
        // Otherwise a push button in a QDialog becomes the default button when it has the focus
        // and takes the Enter key.
        b->setAutoDefault(false);
        WireButton(b);
        w = b;
        break;
    }
    case CtlKind::CheckBox: {
        auto* b = new QCheckBox(client);
        WireButton(b);
        w = b;
        break;
    }
    case CtlKind::RadioButton: {
        auto* b = new QRadioButton(client);
        // Qt would treat all radio buttons of one parent as a single group. CheckInGroup does this
        // work by WS_GROUP instead.
        b->setAutoExclusive(false);
        WireButton(b);
        w = b;
        break;
    }
    case CtlKind::Edit: {
        if (c.style & ES_MULTILINE) {
            auto* e = new QPlainTextEdit(client);
            e->setReadOnly(c.style & ES_READONLY);
            e->setVerticalScrollBarPolicy((c.style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
            e->setHorizontalScrollBarPolicy((c.style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
            // The Tab key moves to the next control instead of putting a tab into the text.
            e->setTabChangesFocus(true);
            QObject::connect(e, &QPlainTextEdit::textChanged, e, [e] { NotifyFrom(e, EN_CHANGE); });
            w = e;
        } else {
            auto* e = new QLineEdit(client);
            e->setReadOnly(c.style & ES_READONLY);
            e->setFrame(true);
            Qt::Alignment a = Qt::AlignVCenter;
            // The alignment is a two-bit value within the style, so it is compared after masking.
            a |= (c.style & 3) == ES_CENTER  ? Qt::AlignHCenter
                 : (c.style & 3) == ES_RIGHT ? Qt::AlignRight
                                             : Qt::AlignLeft;
            e->setAlignment(a);
            QObject::connect(e, &QLineEdit::textChanged, e, [e] { NotifyFrom(e, EN_CHANGE); });
            // Makes Qt emit customContextMenuRequested instead of showing its built-in menu, so
            // that RunEditMenu can show its own.
            e->setContextMenuPolicy(Qt::CustomContextMenu);
            QObject::connect(e, &QWidget::customContextMenuRequested, e,
                             [e](const QPoint& at) { GuardedCall([&] { RunEditMenu(e, at); }); });
            w = e;
        }
        break;
    }
    case CtlKind::ListBox: {
        auto* l = new ListBoxWidget(client);
        // A click makes the row current before it selects it, a key the other way round: the
        // change is told once both are done, and once only.
        auto selChange = [l] {
            const int row = l->SelectedRow();
            // Blocking the list silences its currentRowChanged, but the selection model is a
            // separate object whose signal still arrives here. Without this test, a change made by
            // the program would be reported as the user's.
            if (l->signalsBlocked()) {
                l->m_toldRow = row;  // the program's own change
                return;
            }
            // Halfway through a change the current row is not selected and SelectedRow gives -1. A
            // click from row 0 to row 2 thus returns here on the first signal; the second one
            // finds row 2 and reports it.
            if (row < 0 || row == l->m_toldRow) return;
            // Recorded before the parent is told, so signals raised while its handler runs do not
            // report the same row again.
            l->m_toldRow = row;
            if (StyleOf(l) & LBS_NOTIFY) NotifyFrom(l, LBN_SELCHANGE);
        };
        QObject::connect(l, &QListWidget::currentRowChanged, l, selChange);
        QObject::connect(l->selectionModel(), &QItemSelectionModel::selectionChanged, l, selChange);
        QObject::connect(l, &QListWidget::itemDoubleClicked, l, [l](QListWidgetItem*) {
            if (StyleOf(l) & LBS_NOTIFY) NotifyFrom(l, LBN_DBLCLK);
        });
        w = l;
        break;
    }
    case CtlKind::ComboBox: {
        auto* b = new QComboBox(client);
        bool dropDown = (c.style & 3) == CBS_DROPDOWN;
        b->setEditable(dropDown);
        // Keeps Qt from adding typed text to the list when the user presses Enter.
        b->setInsertPolicy(QComboBox::NoInsert);
        // Turns the template height, which includes the dropped list, into a number of visible
        // rows: 120 pixels give (120 - 20) / 16 = 6, and 40 pixels would give 1, raised to 3.
        b->setMaxVisibleItems(std::max(3, (r.Height() - 20) / 16));
        // Qt emits activated only when the user picks an item, even the one already current; a
        // selection set by the program does not reach this.
        QObject::connect(b, &QComboBox::activated, b, [b](int) {
            NotifyFrom(b, CBN_SELCHANGE);
            NotifyFrom(b, CBN_SELENDOK);
        });
        // Only an editable box has a line edit; lineEdit() is null for the others.
        if (dropDown)
            QObject::connect(b->lineEdit(), &QLineEdit::textEdited, b, [b] { NotifyFrom(b, CBN_EDITCHANGE); });
        // The template height includes the dropped list; the closed box is one line high.
        r.bottom = r.top + std::min(r.Height(), DluToPixelsY(14));
        w = b;
        break;
    }
    case CtlKind::TabControl: {
        auto* t = new QTabBar(client);
        t->setExpanding(false);
        t->setDrawBase(true);
        // currentChanged also fires for changes made by the program, so CTabCtrl blocks signals
        // around its own.
        QObject::connect(t, &QTabBar::currentChanged, t, [t](int) { NotifyNmhdrFrom(t, TCN_SELCHANGE); });
        w = t;
        break;
    }
    case CtlKind::Custom: {
        // An unregistered class still gives an empty widget, so the id, place and style below have
        // something to apply to.
        auto f = CustomFactories().value(Q(c.className), nullptr);
        w = f ? f(client) : new QWidget(client);
        break;
    }
    }
    w->setProperty(kCtrlIdProperty, c.id);
    // StyleOf reads this back for the group search and for LBS_NOTIFY, so later behaviour follows
    // the stored style, not the template.
    w->setProperty(kStyleProperty, static_cast<qulonglong>(c.style | WS_CHILD | (c.hidden ? 0 : WS_VISIBLE)));
    w->setProperty(kOrderProperty, order);
    w->setGeometry(r.left, r.top, r.Width(), r.Height());
    // Controls with WS_TABSTOP and those that take input accept the focus by Tab and by click.
    // Statics and group boxes never take it; the rest take it by click only.
    w->setFocusPolicy((c.style & WS_TABSTOP) || c.kind == CtlKind::Edit || c.kind == CtlKind::ListBox ||
                              c.kind == CtlKind::ComboBox
                          ? Qt::StrongFocus
                          : (c.kind == CtlKind::Static || c.kind == CtlKind::GroupBox ? Qt::NoFocus : Qt::ClickFocus));
    if (!c.text.empty()) SetControlText(w, c.text);
    if (c.style & WS_DISABLED) w->setEnabled(false);
    WndRegistry::Track(w);
    // Qt does not show a child added to a parent that is already visible, so this call is needed
    // for the visible case too.
    w->setVisible(!c.hidden);
    return w;
}

// ---- CStatic ----

BOOL CStatic::Create(const char* text, DWORD dwStyle, const CRect& rect, CWnd* pParentWnd, UINT nID) {
    // One object stands for one widget: a second Create is refused, as is a parent without a
    // client widget. The other Create methods keep the same rule.
    if (m_hWnd || !pParentWnd || !pParentWnd->ClientWidget()) return FALSE;
    DialogControl c = dlg::Make(static_cast<int>(nID), CtlKind::Static, dwStyle, 0, 0, 0, 0, text ? text : "");
    c.hidden = !(dwStyle & WS_VISIBLE);
    // The order 100000 puts the control behind siblings with smaller orders when CheckInGroup
    // sorts them.
    QWidget* w = CreateDialogControl(pParentWnd->ClientWidget(), c, 100000);
    // Replaces the empty rectangle from the template data with the caller's, which is already in
    // pixels and must not be scaled.
    w->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    AttachNew(w);
    return TRUE;
}

LRESULT CStatic::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return CWnd::DefWindowProc(message, wParam, lParam);
}

// ---- CButton ----

BOOL CButton::Create(const char* text, DWORD dwStyle, const CRect& rect, CWnd* pParentWnd, UINT nID) {
    if (m_hWnd || !pParentWnd || !pParentWnd->ClientWidget()) return FALSE;
    // The low four bits name one button type. A type not listed below becomes a push button.
    DWORD kind = dwStyle & 0xF;
    CtlKind k = kind == BS_AUTOCHECKBOX      ? CtlKind::CheckBox
                : kind == BS_AUTORADIOBUTTON ? CtlKind::RadioButton
                : kind == BS_GROUPBOX        ? CtlKind::GroupBox
                                             : CtlKind::PushButton;
    DialogControl c = dlg::Make(static_cast<int>(nID), k, dwStyle, 0, 0, 0, 0, text ? text : "");
    c.hidden = !(dwStyle & WS_VISIBLE);
    QWidget* w = CreateDialogControl(pParentWnd->ClientWidget(), c, 100000);
    w->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    AttachNew(w);
    return TRUE;
}

int CButton::GetCheck() const {
    auto* b = qobject_cast<QAbstractButton*>(m_hWnd);
    return b && b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CButton::SetCheck(int nCheck) {
    if (auto* b = qobject_cast<QAbstractButton*>(m_hWnd)) {
        // Only this button changes. Other radio buttons of the group keep their state, since
        // CheckInGroup runs on clicks, so the caller must clear them.
        QSignalBlocker block(b);
        b->setChecked(nCheck != BST_UNCHECKED);
    }
}

// Returns the handle set before, as BM_SETIMAGE does. The button keeps the pointer but never
// deletes the bitmap here; a null handle removes the picture.
HBITMAP CButton::SetBitmap(HBITMAP hBitmap) {
    HBITMAP old = m_bitmap;
    m_bitmap = hBitmap;
    if (auto* b = qobject_cast<QAbstractButton*>(m_hWnd)) {
        if (hBitmap) {
            // A picture is drawn in its own colours also while the button is disabled.
            QIcon icon(*hBitmap);
            icon.addPixmap(*hBitmap, QIcon::Disabled);
            b->setIcon(icon);
            // Without this Qt would scale a larger picture down to the style's icon size.
            b->setIconSize(hBitmap->size());
        } else {
            b->setIcon(QIcon());
        }
    }
    return old;
}

LRESULT CButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case BM_GETCHECK: return GetCheck();
    case BM_SETCHECK: SetCheck(static_cast<int>(wParam)); return 0;
    case BM_SETIMAGE: return reinterpret_cast<LRESULT>(SetBitmap(reinterpret_cast<HBITMAP>(lParam)));
    default: return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

// ---- CEdit ----

BOOL CEdit::Create(DWORD dwStyle, const CRect& rect, CWnd* pParentWnd, UINT nID) {
    if (m_hWnd || !pParentWnd || !pParentWnd->ClientWidget()) return FALSE;
    DialogControl c = dlg::Make(static_cast<int>(nID), CtlKind::Edit, dwStyle, 0, 0, 0, 0, "");
    c.hidden = !(dwStyle & WS_VISIBLE);
    QWidget* w = CreateDialogControl(pParentWnd->ClientWidget(), c, 100000);
    w->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    AttachNew(w);
    return TRUE;
}

BOOL CEdit::IsMultiLine() const { return qobject_cast<QPlainTextEdit*>(m_hWnd) != nullptr; }

// On the text "hello", (0, -1) selects everything, (2, 2) puts the cursor after the second letter,
// and (10, 20) puts it at the end. A negative start removes the selection of a single-line edit
// but counts as 0 in a multi-line one.
void CEdit::SetSel(int nStartChar, int nEndChar, BOOL) {
    if (auto* e = qobject_cast<QLineEdit*>(m_hWnd)) {
        int len = static_cast<int>(e->text().size());
        if (nStartChar < 0) {
            e->deselect();
            return;
        }
        int end = (nEndChar < 0 || nEndChar > len) ? len : nEndChar;
        int start = std::min(nStartChar, len);
        if (start == end)
            e->setCursorPosition(start);
        else
            e->setSelection(start, end - start);
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(m_hWnd)) {
        QTextCursor cur = m->textCursor();
        // Positions count a line end as one character, although GetControlText returns it as two.
        int len = static_cast<int>(m->toPlainText().size());
        cur.setPosition(std::clamp(nStartChar, 0, len));
        // The first setPosition moves both ends of the selection; KeepAnchor moves only the cursor
        // and so spans the range.
        cur.setPosition(nEndChar < 0 ? len : std::clamp(nEndChar, 0, len), QTextCursor::KeepAnchor);
        // textCursor() returned a copy, so the edit sees the change only when it is set back.
        m->setTextCursor(cur);
    }
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
    // Without an edit widget both ends are 0. With no selection both give the cursor position.
    nStartChar = nEndChar = 0;
    if (auto* e = qobject_cast<QLineEdit*>(m_hWnd)) {
        if (e->hasSelectedText()) {
            nStartChar = e->selectionStart();
            nEndChar = nStartChar + static_cast<int>(e->selectedText().size());
        } else {
            nStartChar = nEndChar = e->cursorPosition();
        }
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(m_hWnd)) {
        nStartChar = m->textCursor().selectionStart();
        nEndChar = m->textCursor().selectionEnd();
    }
}

// Replaces the selection, or inserts at the cursor when there is none. Null counts as empty text,
// which deletes the selection. The change sends EN_CHANGE.
void CEdit::ReplaceSel(const char* text, BOOL) {
    if (auto* e = qobject_cast<QLineEdit*>(m_hWnd))
        e->insert(Q(text));
    else if (auto* m = qobject_cast<QPlainTextEdit*>(m_hWnd))
        m->insertPlainText(FromCrLf(text ? text : ""));
}

void CEdit::SetReadOnly(BOOL bReadOnly) {
    if (auto* e = qobject_cast<QLineEdit*>(m_hWnd))
        e->setReadOnly(bReadOnly);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(m_hWnd))
        m->setReadOnly(bReadOnly);
}

void CEdit::LimitText(int nChars) {
    // Zero or less restores 32767, the default length of a QLineEdit. A text that is already
    // longer than the new limit is cut.
    if (auto* e = qobject_cast<QLineEdit*>(m_hWnd)) e->setMaxLength(nChars > 0 ? nChars : 32767);
}

LRESULT CEdit::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case EM_SETSEL: SetSel(static_cast<int>(wParam), static_cast<int>(lParam)); return 0;
    case EM_SCROLLCARET:
        if (auto* m = qobject_cast<QPlainTextEdit*>(m_hWnd)) m->ensureCursorVisible();
        return 0;
    default: return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

void CEdit::OnFocusChanged(bool gained) {
    if (m_hWnd) NotifyFrom(m_hWnd, gained ? EN_SETFOCUS : EN_KILLFOCUS);
}

// ---- CListBox ----

namespace {
// ListBoxWidget has no Q_OBJECT macro, so qobject_cast cannot tell it from a plain QListWidget;
// dynamic_cast can. A null handle gives null.
ListBoxWidget* ListOf(HWND w) { return dynamic_cast<ListBoxWidget*>(w); }
// Told again only when the user moves the selection away from where the program left it.
struct ToldRowSync {
    explicit ToldRowSync(ListBoxWidget* l) : m_list(l) {}
    // Runs on every way out of the method that declares it. Inserting above the selection moves it
    // without any selection change: with row 2 selected, a new row 0 makes it row 3, and m_toldRow
    // must follow or row 3 would look like a new choice.
    ~ToldRowSync() {
        if (m_list) m_list->m_toldRow = m_list->SelectedRow();
    }
    ListBoxWidget* m_list;
};
}  // namespace

int CListBox::AddString(const char* text) {
    auto* l = ListOf(m_hWnd);
    if (!l) return LB_ERR;
    ToldRowSync sync(l);
    QSignalBlocker block(l);
    QString t = Q(text);
    int at = l->count();
    if (GetStyle() & LBS_SORT) {
        // Passes every row that sorts before the new text or equals it, ignoring case: "B" goes to
        // index 1 between "a" and "c", and a duplicate lands after its equals. This relies on the
        // rows already being in order.
        at = 0;
        while (at < l->count() && CompareNoCase(l->item(at)->text(), t) <= 0) ++at;
    }
    l->insertItem(at, t);
    return at;
}

int CListBox::InsertString(int nIndex, const char* text) {
    auto* l = ListOf(m_hWnd);
    if (!l || nIndex > l->count()) return LB_ERR;
    ToldRowSync sync(l);
    QSignalBlocker block(l);
    // A negative index appends. The text goes where the caller says, even in a list with LBS_SORT.
    int at = nIndex < 0 ? l->count() : nIndex;
    l->insertItem(at, Q(text));
    return at;
}

int CListBox::DeleteString(UINT nIndex) {
    auto* l = ListOf(m_hWnd);
    if (!l || static_cast<int>(nIndex) >= l->count()) return LB_ERR;
    ToldRowSync sync(l);
    QSignalBlocker block(l);
    // takeItem only removes the item from the list and passes its ownership on, so it has to be
    // deleted here.
    delete l->takeItem(static_cast<int>(nIndex));
    return l->count();
}

void CListBox::ResetContent() {
    if (auto* l = ListOf(m_hWnd)) {
        ToldRowSync sync(l);
        QSignalBlocker block(l);
        l->clear();
    }
}

int CListBox::GetCount() const {
    auto* l = ListOf(m_hWnd);
    return l ? l->count() : LB_ERR;
}

int CListBox::GetCurSel() const {
    auto* l = ListOf(m_hWnd);
    if (!l) return LB_ERR;
    int row = l->currentRow();
    // Qt can keep a current row after its selection was cleared, so the current row alone is not
    // proof of a selection.
    return (row >= 0 && l->item(row)->isSelected()) ? row : LB_ERR;
}

int CListBox::SetCurSel(int nSelect) {
    auto* l = ListOf(m_hWnd);
    if (!l) return LB_ERR;
    ToldRowSync sync(l);
    QSignalBlocker block(l);
    // Both cases clear the list, but a negative index is a request to do so and returns 0, while
    // one past the end returns LB_ERR.
    if (nSelect < 0 || nSelect >= l->count()) {
        // The current row and the selection are separate states in Qt, so both are reset.
        l->setCurrentRow(-1);
        l->clearSelection();
        return nSelect < 0 ? 0 : LB_ERR;
    }
    l->setCurrentRow(nSelect);
    return nSelect;
}

int CListBox::GetText(int nIndex, CString& text) const {
    auto* l = ListOf(m_hWnd);
    if (!l || nIndex < 0 || nIndex >= l->count()) return LB_ERR;
    text = S(l->item(nIndex)->text());
    return text.GetLength();
}

int CListBox::GetTextLen(int nIndex) const {
    CString t;
    // Passes on LB_ERR for a bad index.
    return GetText(nIndex, t);
}

DWORD_PTR CListBox::GetItemData(int nIndex) const {
    auto* l = ListOf(m_hWnd);
    // The error comes back as a data value, so an item that stores the same value cannot be told
    // from a bad index.
    if (!l || nIndex < 0 || nIndex >= l->count()) return static_cast<DWORD_PTR>(LB_ERR);
    return static_cast<DWORD_PTR>(l->item(nIndex)->data(Qt::UserRole).toULongLong());
}

int CListBox::SetItemData(int nIndex, DWORD_PTR data) {
    auto* l = ListOf(m_hWnd);
    if (!l || nIndex < 0 || nIndex >= l->count()) return LB_ERR;
    QSignalBlocker block(l);
    l->item(nIndex)->setData(Qt::UserRole, static_cast<qulonglong>(data));
    return 0;
}

int CListBox::FindString(int nStartAfter, const char* prefix) const {
    auto* l = ListOf(m_hWnd);
    if (!l) return LB_ERR;
    // Case is ignored, and an empty or null prefix matches the first row tried.
    QString p = Q(prefix);
    return SearchFrom(l->count(), nStartAfter,
                      [&](int i) { return l->item(i)->text().startsWith(p, Qt::CaseInsensitive); });
}

int CListBox::FindStringExact(int nStartAfter, const char* text) const {
    auto* l = ListOf(m_hWnd);
    if (!l) return LB_ERR;
    QString t = Q(text);
    return SearchFrom(l->count(), nStartAfter, [&](int i) { return CompareNoCase(l->item(i)->text(), t) == 0; });
}

int CListBox::SelectString(int nStartAfter, const char* prefix) {
    int i = FindString(nStartAfter, prefix);
    // Without a match the selection stays as it is. With one, SetCurSel blocks signals, so the
    // parent gets no LBN_SELCHANGE.
    if (i >= 0) SetCurSel(i);
    return i;
}

BOOL CListBox::SetTabStops(int nTabStops, const int* rgTabStops) {
    auto* l = ListOf(m_hWnd);
    if (!l) return FALSE;
    // The new stops replace the old ones. A count of 0 leaves the list empty, which StopAfter
    // reads as the default spacing.
    l->m_delegate->m_stopsPixels.clear();
    for (int i = 0; i < nTabStops; ++i) l->m_delegate->m_stopsPixels.push_back(DluToPixelsX(rgTabStops[i]));
    // Rows are painted on the viewport, so that is the widget to redraw.
    l->viewport()->update();
    return TRUE;
}

LRESULT CListBox::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == LB_SETTABSTOPS) return SetTabStops(static_cast<int>(wParam), reinterpret_cast<const int*>(lParam));
    return CWnd::DefWindowProc(message, wParam, lParam);
}

void CListBox::OnFocusChanged(bool gained) {
    // Unlike edits and combo boxes, a list reports focus changes only when its style has
    // LBS_NOTIFY.
    if (m_hWnd && (GetStyle() & LBS_NOTIFY)) NotifyFrom(m_hWnd, gained ? LBN_SETFOCUS : LBN_KILLFOCUS);
}

// ---- CComboBox ----

namespace {
QComboBox* ComboOf(HWND w) { return qobject_cast<QComboBox*>(w); }
}  // namespace

int CComboBox::AddString(const char* text) {
    auto* b = ComboOf(m_hWnd);
    if (!b) return CB_ERR;
    QSignalBlocker block(b);
    QString t = Q(text);
    int at = b->count();
    // Sorted as in CListBox::AddString, with equal texts kept in the order they were added.
    if (GetStyle() & CBS_SORT) {
        at = 0;
        while (at < b->count() && CompareNoCase(b->itemText(at), t) <= 0) ++at;
    }
    // Read before the insertion, because the selected item moves down when the new one goes in at
    // or above it: with item 2 selected, inserting at 1 makes it 3, and inserting at 3 leaves it
    // 2. No selection (-1) stays -1.
    int current = b->currentIndex();
    b->insertItem(at, t);
    // Win32 boxes start with no selection; Qt would select the first item added.
    b->setCurrentIndex(current >= at ? current + 1 : current);
    return at;
}

int CComboBox::InsertString(int nIndex, const char* text) {
    auto* b = ComboOf(m_hWnd);
    if (!b || nIndex > b->count()) return CB_ERR;
    QSignalBlocker block(b);
    int at = nIndex < 0 ? b->count() : nIndex;
    int current = b->currentIndex();
    b->insertItem(at, Q(text));
    b->setCurrentIndex(current >= at ? current + 1 : current);
    return at;
}

int CComboBox::DeleteString(UINT nIndex) {
    auto* b = ComboOf(m_hWnd);
    if (!b || static_cast<int>(nIndex) >= b->count()) return CB_ERR;
    QSignalBlocker block(b);
    int current = b->currentIndex();
    b->removeItem(static_cast<int>(nIndex));
    // Qt would choose a neighbour of the removed item; the box is left without a selection
    // instead.
    if (current == static_cast<int>(nIndex)) b->setCurrentIndex(-1);
    return b->count();
}

void CComboBox::ResetContent() {
    if (auto* b = ComboOf(m_hWnd)) {
        QSignalBlocker block(b);
        b->clear();
        if (b->isEditable()) b->setEditText(QString());
    }
}

int CComboBox::GetCount() const {
    auto* b = ComboOf(m_hWnd);
    return b ? b->count() : CB_ERR;
}

int CComboBox::GetCurSel() const {
    auto* b = ComboOf(m_hWnd);
    // With nothing selected Qt's index is -1, the value of CB_ERR.
    return b ? b->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int nSelect) {
    auto* b = ComboOf(m_hWnd);
    if (!b) return CB_ERR;
    QSignalBlocker block(b);
    // Any index outside the list clears both the selection and the typed text and returns CB_ERR.
    // Here a negative index does not return 0, as it does in the list box.
    if (nSelect < 0 || nSelect >= b->count()) {
        b->setCurrentIndex(-1);
        if (b->isEditable()) b->setEditText(QString());
        return CB_ERR;
    }
    b->setCurrentIndex(nSelect);
    return nSelect;
}

void CComboBox::GetLBText(int nIndex, CString& text) const {
    auto* b = ComboOf(m_hWnd);
    // A bad index gives an empty text and no error, so GetLBTextLen returns 0 for it where the
    // list box returns LB_ERR.
    text = (b && nIndex >= 0 && nIndex < b->count()) ? CString(S(b->itemText(nIndex))) : CString();
}

int CComboBox::GetLBTextLen(int nIndex) const {
    CString t;
    GetLBText(nIndex, t);
    return t.GetLength();
}

DWORD_PTR CComboBox::GetItemData(int nIndex) const {
    auto* b = ComboOf(m_hWnd);
    if (!b || nIndex < 0 || nIndex >= b->count()) return static_cast<DWORD_PTR>(CB_ERR);
    return static_cast<DWORD_PTR>(b->itemData(nIndex).toULongLong());
}

int CComboBox::SetItemData(int nIndex, DWORD_PTR data) {
    auto* b = ComboOf(m_hWnd);
    if (!b || nIndex < 0 || nIndex >= b->count()) return CB_ERR;
    QSignalBlocker block(b);
    b->setItemData(nIndex, static_cast<qulonglong>(data));
    return 0;
}

int CComboBox::FindString(int nStartAfter, const char* prefix) const {
    auto* b = ComboOf(m_hWnd);
    if (!b) return CB_ERR;
    QString p = Q(prefix);
    return SearchFrom(b->count(), nStartAfter,
                      [&](int i) { return b->itemText(i).startsWith(p, Qt::CaseInsensitive); });
}

int CComboBox::FindStringExact(int nStartAfter, const char* text) const {
    auto* b = ComboOf(m_hWnd);
    if (!b) return CB_ERR;
    QString t = Q(text);
    return SearchFrom(b->count(), nStartAfter, [&](int i) { return CompareNoCase(b->itemText(i), t) == 0; });
}

int CComboBox::SelectString(int nStartAfter, const char* prefix) {
    int i = FindString(nStartAfter, prefix);
    // As in the list box, a failed search keeps the selection and a successful one sends no
    // notification.
    if (i >= 0) SetCurSel(i);
    return i;
}

LRESULT CComboBox::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == CB_SELECTSTRING)
        return SelectString(static_cast<int>(wParam), reinterpret_cast<const char*>(lParam));
    return CWnd::DefWindowProc(message, wParam, lParam);
}

void CComboBox::OnFocusChanged(bool gained) {
    if (m_hWnd) NotifyFrom(m_hWnd, gained ? CBN_SETFOCUS : CBN_KILLFOCUS);
}

// ---- CTabCtrl ----

namespace {
QTabBar* TabsOf(HWND w) { return qobject_cast<QTabBar*>(w); }
}  // namespace

BOOL CTabCtrl::Create(DWORD dwStyle, const CRect& rect, CWnd* pParentWnd, UINT nID) {
    if (m_hWnd || !pParentWnd || !pParentWnd->ClientWidget()) return FALSE;
    DialogControl c = dlg::Make(static_cast<int>(nID), CtlKind::TabControl, dwStyle, 0, 0, 0, 0, "");
    c.hidden = !(dwStyle & WS_VISIBLE);
    QWidget* w = CreateDialogControl(pParentWnd->ClientWidget(), c, 100000);
    w->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    AttachNew(w);
    return TRUE;
}

int CTabCtrl::InsertItem(int nItem, const char* text) {
    auto* t = TabsOf(m_hWnd);
    if (!t) return -1;
    // The first tab added to an empty bar becomes current at once, which would otherwise send
    // TCN_SELCHANGE.
    QSignalBlocker block(t);
    // A negative position or one past the end appends: 9 in a bar of 3 tabs gives 3.
    return t->insertTab(nItem < 0 ? t->count() : std::min(nItem, t->count()), Q(text));
}

BOOL CTabCtrl::DeleteItem(int nItem) {
    auto* t = TabsOf(m_hWnd);
    if (!t || nItem < 0 || nItem >= t->count()) return FALSE;
    // Removing the current tab makes Qt choose another without a notice to the parent, so a caller
    // that shows pages must read GetCurSel afterwards.
    QSignalBlocker block(t);
    t->removeTab(nItem);
    return TRUE;
}

BOOL CTabCtrl::DeleteAllItems() {
    auto* t = TabsOf(m_hWnd);
    if (!t) return FALSE;
    QSignalBlocker block(t);
    while (t->count() > 0) t->removeTab(t->count() - 1);
    return TRUE;
}

int CTabCtrl::GetItemCount() const {
    auto* t = TabsOf(m_hWnd);
    return t ? t->count() : 0;
}

int CTabCtrl::GetCurSel() const {
    auto* t = TabsOf(m_hWnd);
    return t ? t->currentIndex() : -1;
}

int CTabCtrl::SetCurSel(int nItem) {
    auto* t = TabsOf(m_hWnd);
    // The result is the tab that was current before. A refused index gives -1, and so does a bar
    // that had no current tab.
    if (!t || nItem < 0 || nItem >= t->count()) return -1;
    QSignalBlocker block(t);
    int old = t->currentIndex();
    t->setCurrentIndex(nItem);
    return old;
}

CString CTabCtrl::GetItemText(int nItem) const {
    auto* t = TabsOf(m_hWnd);
    return (t && nItem >= 0 && nItem < t->count()) ? CString(S(t->tabText(nItem))) : CString();
}

LRESULT CTabCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == TCM_GETCURSEL) return GetCurSel();
    if (message == TCM_DELETEALLITEMS) return DeleteAllItems();
    return CWnd::DefWindowProc(message, wParam, lParam);
}

// ---- CStatusBar ----

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    if (m_hWnd || !pParentWnd || !pParentWnd->m_hWnd) return FALSE;
    // Built here and not by CreateDialogControl, so it has no order and never counts in a radio
    // group.
    auto* bar = new QStatusBar(pParentWnd->ClientWidget());
    bar->setSizeGripEnabled(false);
    bar->setProperty(kCtrlIdProperty, static_cast<int>(nID));
    bar->setProperty(kStyleProperty, static_cast<qulonglong>(dwStyle));
    // A main window takes ownership of the bar and keeps it at its bottom edge, so no rectangle is
    // set here.
    if (auto* main = qobject_cast<QMainWindow*>(pParentWnd->m_hWnd)) main->setStatusBar(bar);
    AttachNew(bar);
    bar->setVisible(dwStyle & WS_VISIBLE);
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
    auto* bar = qobject_cast<QStatusBar*>(m_hWnd);
    if (!bar) return FALSE;
    // A second call starts afresh: deleting the old labels also takes them off the bar, and their
    // texts and widths are lost.
    for (QWidget* p : m_panes) delete p;
    m_panes.clear();
    for (int i = 0; i < nIDCount; ++i) {
        auto* pane = new QLabel(bar);
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pane->setProperty(kCtrlIdProperty, static_cast<int>(lpIDArray ? lpIDArray[i] : 0));
        // The first pane takes all the spare width, and the others sit at the right end as
        // permanent widgets, which Qt does not cover with temporary messages.
        if (i == 0)
            bar->addWidget(pane, 1);
        else
            bar->addPermanentWidget(pane);
        m_panes.push_back(pane);
    }
    return TRUE;
}

BOOL CStatusBar::SetPaneText(int nIndex, const char* text, BOOL bUpdate) {
    if (nIndex < 0 || nIndex >= static_cast<int>(m_panes.size())) return FALSE;
    // The cast holds because SetIndicators puts only QLabel objects into m_panes.
    auto* pane = static_cast<QLabel*>(m_panes[static_cast<size_t>(nIndex)]);
    pane->setText(Q(text));
    // repaint draws at once instead of waiting for the event loop, so progress text is seen while
    // the program is busy.
    if (bUpdate && pane->isVisible()) pane->repaint();
    return TRUE;
}

CString CStatusBar::GetPaneText(int nIndex) const {
    if (nIndex < 0 || nIndex >= static_cast<int>(m_panes.size())) return CString();
    return S(static_cast<QLabel*>(m_panes[static_cast<size_t>(nIndex)])->text());
}

// Sets a lower limit only: a longer text can still widen the pane. An index out of range is
// ignored.
void CStatusBar::SetPaneWidth(int nIndex, int pixels) {
    if (nIndex >= 0 && nIndex < static_cast<int>(m_panes.size()))
        m_panes[static_cast<size_t>(nIndex)]->setMinimumWidth(pixels);
}
