#pragma once

// Helpers of the widget tests: the program's windows made for a test, the pointer moved as the
// window system moves it, input delivered through the window (so modal blocking applies), the
// picture a button shows (saying what was there when it is not the one expected), a dialog's own
// loop to act inside, and what a screen reader reads.

#include "support/Print.h"
#include "toolkit/Application.h"
#include "toolkit/MouseNotify.h"
#include "toolkit/TForm.h"
#include "toolkit/TImage.h"
#include "toolkit/TImageList.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QCursor>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// Far from every window: a new window gets no enter, a shown one gets its leave.
inline constexpr QPoint Away{3000, 3000};

// A widget's centre on the screen.
inline QPoint centre(QWidget* w) {
    return w->mapToGlobal(w->rect().center());
}

// Moves the virtual pointer and lets the enter/leave tracker see it at once.
inline void pointTo(QPoint global) {
    QCursor::setPos(global);
    TMouseNotify::UpdateTracker();
}
inline void pointTo(QWidget* w) {
    pointTo(centre(w));
}

inline QWindow* windowOf(QWidget* w) {
    return w->window()->windowHandle();
}
inline QPoint inWindow(QWidget* w, QPoint local) {
    return w->mapTo(w->window(), local);
}
inline QPoint inWindow(QWidget* w) {
    return inWindow(w, w->rect().center());
}

// A click through the window system. QTest moves its event clock on past the double-click
// interval after every release, so clicks in a row never make a double click.
inline void click(QWidget* w, QPoint local, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(windowOf(w), button, {}, inWindow(w, local));
}
inline void click(QWidget* w, Qt::MouseButton button = Qt::LeftButton) {
    click(w, w->rect().center(), button);
}
inline void key(QWidget* focus, Qt::Key k) {
    QTest::keyClick(windowOf(focus), k);
}

// What a picture check saw. It reads as true or false, as a plain answer does; a failed
// EXPECT_TRUE, or an EXPECT_EQ against a bool, also prints what the check looked at.
class Seen : public testing::AssertionResult {
public:
    explicit Seen(testing::AssertionResult result)
        : testing::AssertionResult(std::move(result)) {}
    operator bool() const {
        return static_cast<bool>(static_cast<const testing::AssertionResult&>(*this));
    }
};
inline void PrintTo(const Seen& seen, std::ostream* os) {
    *os << (seen ? "true" : "false") << " (" << seen.message() << ")";
}

inline std::string rgbText(QRgb p) {
    char text[16];
    std::snprintf(text, sizeof text, "#%06x", p & 0xFFFFFFu);
    return text;
}

// A picture lit by the red recolouring: nothing but black and pure red, and some red.
inline Seen lit(TImage* b) {
    const QImage& img = b->Picture()->Bitmap()->image();
    int red = 0, black = 0, other = 0;
    QPoint firstOther;
    QRgb otherColour = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y) & 0xFFFFFF;
            if (p == 0xFF0000)
                ++red;
            else if (p == 0)
                ++black;
            else if (other++ == 0) {
                firstOther = {x, y};
                otherColour = p;
            }
        }
    std::ostringstream seen;
    seen << b->objectName().toStdString() << " shows " << img.width() << "x" << img.height() << ": "
         << red << " red, " << black << " black, " << other << " other pixels";
    if (other)
        seen << ", the first " << rgbText(otherColour) << " at (" << firstOther.x() << ", "
             << firstOther.y() << ")";
    return Seen((red > 0 && other == 0 ? testing::AssertionSuccess() : testing::AssertionFailure())
                << seen.str());
}

// Whether the button shows picture `index` of the list.
inline Seen shows(TImage* b, const TImageList* list, int index) {
    const QImage& img = b->Picture()->Bitmap()->image();
    const QImage want = list->image(index);
    std::ostringstream seen;
    seen << b->objectName().toStdString() << " shows " << img.width() << "x" << img.height();
    if (img == want)
        return Seen(testing::AssertionSuccess() << seen.str() << ", picture " << index);
    seen << ", picture " << index << " of " << list->objectName().toStdString() << " is "
         << want.width() << "x" << want.height();
    if (img.size() == want.size()) {
        int differ = 0;
        QPoint first;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) != want.pixel(x, y) && differ++ == 0)
                    first = {x, y};
        seen << "; " << differ << " pixels differ";
        if (differ)
            seen << ", the first at (" << first.x() << ", " << first.y()
                 << "): " << rgbText(img.pixel(first)) << " instead of "
                 << rgbText(want.pixel(first));
        for (int i = 0; i < list->Count(); ++i)
            if (i != index && img == list->image(i)) {
                seen << "; it is picture " << i;
                break;
            }
    }
    return Seen(testing::AssertionFailure() << seen.str());
}

// The program's windows for one test, made as the program makes them; the first is the main
// window. At the end the pointer moves away, so no hover is left for the next test, and the
// windows are deleted newest first with their pointers cleared.
class ProgramForms {
public:
    template <class... F> explicit ProgramForms(F*&... forms) { (make(forms), ...); }
    ~ProgramForms() {
        pointTo(Away);
        for (auto it = m_delete.rbegin(); it != m_delete.rend(); ++it)
            (*it)();
    }
    ProgramForms(const ProgramForms&) = delete;
    ProgramForms& operator=(const ProgramForms&) = delete;

    // Shows the main window; whether the window system exposed it.
    bool ShowMain() {
        m_main->Show();
        return QTest::qWaitForWindowExposed(m_main);
    }

private:
    template <class F> void make(F*& form) {
        Application->CreateForm(form);
        if (!m_main)
            m_main = form;
        m_delete.push_back([&form] {
            delete form;
            form = nullptr;
        });
    }

    TForm* m_main = nullptr;
    std::vector<std::function<void()>> m_delete;
};

// An object as a screen reader reaches it, and the text it reads from it.
inline QAccessibleInterface* accessible(QObject* o) {
    return QAccessible::queryAccessibleInterface(o);
}
inline QString accessibleText(QObject* o) {
    QAccessibleTextInterface* t = accessible(o)->textInterface();
    return t ? t->text(0, t->characterCount()) : QStringLiteral("<no text>");
}

// Runs `inside` once the dialog's own modal loop runs and it is shown; call ShowModal after this.
inline void whenOpen(TForm* dialog, std::function<void()> inside) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, dialog, inside] {
        if (!dialog->Modal() || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        inside();
    });
    poll->start();
}

} // namespace testsupport
