// Every text of the program's windows at a scale of 2 is twice its 96-dpi size: the box of its
// ink at factor 2 is the factor-1 box doubled, within one device pixel. The scale is fixed when
// Qt starts, so this program runs itself once per factor and compares what each run measured.
//
// A text's ink is what changes on the screen when the text is taken away, so the measure holds
// on any background: the pictures behind the titles as much as the black fields.
#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/Unit3.h"
#include "app/Unit4.h"
#include "support/FakeServices.h"
#include "support/Widgets.h"
#include "toolkit/TRadioGroup.h"

#include <QApplication>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QRadioButton>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>

namespace {

using namespace testsupport;

// One text: the window it is in, and how to take it away.
struct Text {
    const char* name;
    TForm* form;
    std::function<void()> remove;
};

QImage shot(TForm* form) {
    return form->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The bounding box of the pixels that differ, in device pixels; empty when none do.
QRect changed(const QImage& a, const QImage& b) {
    QRect box;
    for (int y = 0; y < a.height(); ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (pa[x] != pb[x])
                box |= QRect(x, y, 1, 1);
    }
    return box;
}

// Each window shown with texts of some length; no field has the focus or a selection, so only
// glyphs are drawn.
std::vector<Text> shownTexts() {
    Form1->Timer2->SetEnabled(false);
    Form1->Label1->SetCaption(QStringLiteral("13/12/26 23:58:47"));
    Form1->Label4->SetCaption(QStringLiteral("Action: alarm; message; execute; shutdown; URL; "));
    Form1->Label6->SetCaption(QStringLiteral("Stop and reset timer"));
    frmSetTime->Edit3->SetText(QStringLiteral("12"));
    frmSetTime->Edit1->SetText(QStringLiteral("34"));
    frmSetTime->Edit2->SetText(QStringLiteral("59"));
    frmActions->Memo1->SetText(QStringLiteral("Tea is ready.\nTake it out now."));
    frmActions->Edit1->SetText(QStringLiteral("/usr/bin/notify-send"));
    frmActions->Edit3->SetText(QStringLiteral("/home/me/gong.wav"));
    frmMsg->RichEdit1->SetText(QStringLiteral("Tea is ready. Take the bag out and add milk."));
    const std::vector<TForm*> forms{Form1, frmSetTime, frmActions, frmMsg};
    for (TForm* form : forms) {
        form->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form)) << form->objectName().toStdString();
        if (QWidget* focus = form->focusWidget())
            focus->clearFocus();
        for (QLineEdit* edit : form->findChildren<QLineEdit*>())
            edit->deselect();
    }

    const auto caption = [](TLabel* l) {
        return [l] {
            l->SetCaption({});
        };
    };
    const auto text = [](auto* field) {
        return [field] {
            field->SetText({});
        };
    };
    const auto button = [](QAbstractButton* b) {
        return [b] {
            b->setText({});
        };
    };
    TRadioGroup* options = frmActions->RadioGroup1;
    return {
        {"main: title", Form1, caption(Form1->Label3)},
        {"main: link", Form1, caption(Form1->Label2)},
        {"main: seconds label", Form1, caption(Form1->Label7)},
        {"main: summary line", Form1, caption(Form1->Label4)},
        {"main: clock line", Form1, caption(Form1->Label1)},
        {"main: status line", Form1, caption(Form1->Label6)},
        {"set time: title", frmSetTime, caption(frmSetTime->Label5)},
        {"set time: heading", frmSetTime, caption(frmSetTime->Label6)},
        {"set time: hour label", frmSetTime, caption(frmSetTime->Label4)},
        {"set time: minutes label", frmSetTime, caption(frmSetTime->Label2)},
        {"set time: seconds label", frmSetTime, caption(frmSetTime->Label3)},
        {"set time: hours value", frmSetTime, text(frmSetTime->Edit3)},
        {"set time: minutes value", frmSetTime, text(frmSetTime->Edit1)},
        {"set time: seconds value", frmSetTime, text(frmSetTime->Edit2)},
        {"actions: title", frmActions, caption(frmActions->Label3)},
        {"actions: sound alarm", frmActions, button(frmActions->CheckBox1)},
        {"actions: built-in sound", frmActions, button(frmActions->RadioButton1)},
        {"actions: sound file choice", frmActions, button(frmActions->RadioButton2)},
        {"actions: sound file", frmActions, text(frmActions->Edit3)},
        {"actions: show message", frmActions, button(frmActions->CheckBox2)},
        {"actions: message", frmActions, text(frmActions->Memo1)},
        {"actions: execute program", frmActions, button(frmActions->CheckBox3)},
        {"actions: program", frmActions, text(frmActions->Edit1)},
        {"actions: shutdown", frmActions, button(frmActions->CheckBox4)},
        {"actions: options caption", frmActions,
         [options] {
             options->SetCaption({});
         }},
        {"actions: option shutdown", frmActions, button(options->Button(0))},
        {"actions: option restart", frmActions, button(options->Button(1))},
        {"actions: option log off", frmActions, button(options->Button(2))},
        {"actions: launch URL", frmActions, button(frmActions->CheckBox7)},
        {"actions: URL", frmActions, text(frmActions->Edit2)},
        {"actions: loop timer", frmActions, button(frmActions->CheckBox6)},
        {"message: text", frmMsg, text(frmMsg->RichEdit1)},
    };
}

using Boxes = QMap<QString, QRect>;

// Runs this program at a scale factor and reads the boxes it printed.
Boxes measuredAt(int factor) {
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(factor));
    env.remove(QStringLiteral("QT_SCREEN_SCALE_FACTORS"));
    run.setProcessEnvironment(env);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_also_run_disabled_tests"),
               QStringLiteral("--gtest_filter=TextAtScale.DISABLED_PrintInkBoxes")});
    const bool ended = run.waitForFinished(120000);
    EXPECT_TRUE(ended && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0)
        << "the run at factor " << factor << " failed";
    // Painting twice over must not be taken for a repaint inside a paint event, nor leave a
    // painter without a device.
    for (const QByteArray& line : run.readAllStandardError().split('\n'))
        EXPECT_FALSE(line.startsWith("QWidget") || line.startsWith("QPainter"))
            << "at factor " << factor << ": " << line.toStdString();
    Boxes boxes;
    for (const QByteArray& line : run.readAllStandardOutput().split('\n')) {
        // "ink <x> <y> <w> <h> <name>"
        const QList<QByteArray> f = line.split(' ');
        if (f.size() < 6 || f[0] != "ink")
            continue;
        boxes.insert(QString::fromUtf8(f.mid(5).join(' ')),
                     QRect(f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4].toInt()));
    }
    return boxes;
}

std::string describe(const QRect& r) {
    return r.isEmpty() ? "no ink"
                       : QStringLiteral("%1,%2 %3x%4")
                             .arg(r.x())
                             .arg(r.y())
                             .arg(r.width())
                             .arg(r.height())
                             .toStdString();
}

} // namespace

// Run by EachTextIsTwiceItsSize at each factor; prints one line per text.
TEST(TextAtScale, DISABLED_PrintInkBoxes) {
    FakeServices services;
    ProgramForms forms{Form1, frmActions, frmSetTime, frmMsg};
    ASSERT_TRUE(forms.ShowMain());
    for (const Text& t : shownTexts()) {
        const QImage with = shot(t.form);
        t.remove();
        const QRect box = changed(with, shot(t.form));
        std::cout << "ink " << box.x() << ' ' << box.y() << ' ' << box.width() << ' '
                  << box.height() << ' ' << t.name << std::endl;
    }
}

TEST(TextAtScale, EachTextIsTwiceItsSize) {
    const Boxes one = measuredAt(1);
    const Boxes two = measuredAt(2);
    ASSERT_FALSE(one.isEmpty()) << "the run at factor 1 printed no boxes";
    EXPECT_EQ(one.keys(), two.keys());
    for (auto it = one.cbegin(); it != one.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const QRect& a = it.value();
        const QRect b = two.value(it.key());
        if (a.isEmpty()) {
            ADD_FAILURE() << "the text shows no ink at factor 1";
            continue;
        }
        const QRect doubled(2 * a.x(), 2 * a.y(), 2 * a.width(), 2 * a.height());
        const bool within = std::abs(b.left() - doubled.left()) <= 1 &&
                            std::abs(b.top() - doubled.top()) <= 1 &&
                            std::abs(b.right() - doubled.right()) <= 1 &&
                            std::abs(b.bottom() - doubled.bottom()) <= 1;
        EXPECT_TRUE(within) << "factor 1: " << describe(a) << "; factor 2: " << describe(b)
                            << ", expected " << describe(doubled);
    }
}
