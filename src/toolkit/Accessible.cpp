#include "toolkit/Accessible.h"

#include "toolkit/Application.h"
#include "toolkit/TForm.h"
#include "toolkit/TGraphicControl.h"
#include "toolkit/TLabel.h"
#include "toolkit/TPaintBox.h"
#include "toolkit/TRadioGroup.h"
#include "toolkit/TSpeedButton.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QPointer>
#include <QWindow>
#include <functional>

namespace {

// Whether a modal dialog keeps input from the window of `w`, as it keeps the pointer's clicks.
bool blockedByModal(const QWidget* w) {
    const QWidget* modal = QApplication::activeModalWidget();
    const QWidget* own = w->window();
    if (!modal || modal == own)
        return false;
    if (modal->windowModality() == Qt::ApplicationModal)
        return true;
    // A window-modal dialog blocks the windows it stands over.
    const QWindow* mine = own->windowHandle();
    const QWindow* over =
        modal->windowHandle() ? modal->windowHandle()->transientParent() : nullptr;
    for (; over; over = over->transientParent()) {
        if (over == mine)
            return true;
    }
    return false;
}

// Runs `press` from the event loop, once the screen reader's call has returned, if the
// component still takes clicks then.
void queuePress(QWidget* target, const std::function<void()>& press) {
    QPointer<QWidget> guard(target);
    QMetaObject::invokeMethod(
        target,
        [guard, press] {
            if (guard && guard->isVisible() && guard->isEnabled() && !blockedByModal(guard))
                press();
        },
        Qt::QueuedConnection);
}

struct Action {
    QString name;
    std::function<void()> press;
};

// What one kind of component is to a screen reader. Each is asked afresh every time: the
// layout may set a hint, a handler or a second action after the reader first looked.
struct Kind {
    // The role, given whether the component has actions.
    std::function<QAccessible::Role(bool hasActions)> role;
    // What it says: a button's hint, a label's caption.
    std::function<QString()> words;
    // Whether the words are also its text.
    bool isText = false;
    // Its actions, the default one first.
    std::function<QList<Action>()> actions;
    // What it is doing, where it says so.
    std::function<QString()> description = {};
};

// A component as a screen reader sees it. An accessible name set on the widget goes before the
// words.
class ComponentAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    ComponentAccessible(QWidget* w, Kind kind)
        : QAccessibleWidget(w)
        , m_kind(std::move(kind)) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return m_kind.isText ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessible::Role role() const override { return m_kind.role(!actions().isEmpty()); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description && m_kind.description)
            return m_kind.description();
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        const QString own = widget()->accessibleName();
        return own.isEmpty() ? m_kind.words() : own;
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        auto found = QAccessibleWidget::relations(match);
        if (auto* label = qobject_cast<TLabel*>(widget()); label && (match & QAccessible::Label)) {
            if (QWidget* control = label->FocusControl()) {
                if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control))
                    found.append({iface, QAccessible::Label});
            }
        }
        return found;
    }

    QStringList actionNames() const override {
        QStringList names;
        for (const Action& a : actions())
            names.append(a.name);
        return names;
    }

    QString localizedActionDescription(const QString& name) const override {
        if (name == pressAction())
            return QAccessibleWidget::localizedActionDescription(name);
        return name;
    }

    void doAction(const QString& name) override {
        for (const Action& a : actions()) {
            if (a.name == name) {
                queuePress(widget(), a.press);
                return;
            }
        }
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // The text is the words, with no selection and no caret.
    QString text(int startOffset, int endOffset) const override {
        return m_kind.words().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(m_kind.words().size()); }
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    QList<Action> actions() const { return m_kind.actions ? m_kind.actions() : QList<Action>{}; }

    Kind m_kind;
};

// The main form is the program's window; the others are its dialogs.
class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(TForm* form)
        : QAccessibleWidget(form, QAccessible::Window) {}

    QAccessible::Role role() const override {
        const TForm* main = Application ? Application->MainForm() : nullptr;
        return widget() == main ? QAccessible::Window : QAccessible::Dialog;
    }
};

Action press(std::function<void()> click) {
    return {QAccessibleActionInterface::pressAction(), std::move(click)};
}

Kind graphicButton(TGraphicControl* c) {
    return {[](bool) { return QAccessible::Button; }, [c] { return c->Hint(); }, false,
            [c] {
                QList<Action> actions{press([c] { c->PerformClick(TMouseButton::mbLeft); })};
                if (!c->RightButtonAction().isEmpty())
                    actions.append({c->RightButtonAction(), [c] {
                                        c->PerformClick(TMouseButton::mbRight);
                                    }});
                return actions;
            }};
}

// A label that does something when clicked is a link.
Kind label(TLabel* l) {
    return {[](bool clickable) { return clickable ? QAccessible::Link : QAccessible::StaticText; },
            [l] { return l->Caption(); }, true,
            [l] {
                QList<Action> actions;
                if (l->OnClick)
                    actions.append(press([l] { l->PerformClick(TMouseButton::mbLeft); }));
                return actions;
            }};
}

Kind paintBox(TPaintBox* box) {
    return {[](bool) { return QAccessible::StaticText; },
            [box] { return box->AccessibleText(); },
            true,
            {},
            [box] {
                return box->AccessibleDescription();
            }};
}

Kind speedButton(TSpeedButton* b) {
    return {[](bool) { return QAccessible::Button; }, [] { return QString(); }, false,
            [b] {
                return QList<Action>{press([b] { b->PerformClick(); })};
            }};
}

// A group of choices is named by its caption.
Kind radioGroup(TRadioGroup* g) {
    return {[](bool) { return QAccessible::Grouping; }, [g] { return g->Caption(); }, false, {}};
}

template <class C> QAccessibleInterface* make(QObject* object, Kind (*kind)(C*)) {
    auto* c = static_cast<C*>(object);
    return new ComponentAccessible(c, kind(c));
}

// Qt asks with each class name of the object in turn, from the most derived one up.
QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (className == QLatin1String("TForm"))
        return new FormAccessible(static_cast<TForm*>(object));
    if (className == QLatin1String("TLabel"))
        return make(object, label);
    if (className == QLatin1String("TPaintBox"))
        return make(object, paintBox);
    if (className == QLatin1String("TGraphicControl"))
        return static_cast<TGraphicControl*>(object)->IsButton() ? make(object, graphicButton)
                                                                 : nullptr;
    if (className == QLatin1String("TRadioGroup"))
        return make(object, radioGroup);
    if (className == QLatin1String("TSpeedButton"))
        return make(object, speedButton);
    return nullptr;
}

} // namespace

void InstallAccessibility() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(factory);
}

void NotifyAccessible(QObject* object, QAccessible::Event change) {
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(object, change);
    QAccessible::updateAccessibility(&event);
}
