#pragma once
// Helpers of the encoding dialog tests: login, journal arguments, dialog parts and mouse drags.
#include <QComboBox>
#include <QGroupBox>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QStyleOptionSlider>
#include <QTabWidget>
#include <QtTest>
#include <functional>
#include "CServiceManager.h"
#include "encode_devencodecfg.h"
#include "qv_pop_catcher.h"
#include "svc_testing.h"
#include "svc_testing_devcfg.h"
#include "svc_testing_org.h"
#include "uiseam.h"

namespace enctest {

using qvtest::PopCatcher;

constexpr const char* kAdminPassword = "Encode-Test-Adm1n";
constexpr DEV_ID kNvrMain = 101;
constexpr DEV_ID kLobby = 110;
constexpr DEV_ID kCorridor = 111;

inline void resetAndLogin()
{
    qputenv("QUORVEX_ADMIN_PASSWORD", kAdminPassword);
    qputenv("QUORVEX_DEMO_PASSWORD", "Encode-Test-Dem0");
    SvcTesting::SetCustomizedInfo(nullptr);
    SvcTesting::Reset();
    CServiceManager::GetInstance()->SessionLogout();
    QCOMPARE(CServiceManager::GetInstance()->SessionLogin("admin", kAdminPassword, 0), 0);
}

inline CDeviceBean device(DEV_ID id)
{
    CDeviceBean d;
    CServiceManager::GetInstance()->DevGetElement(id, d);
    return d;
}

inline QStringList calls(const QString& op)
{
    QStringList out;
    for (const SvcTesting::Call& c : SvcTesting::Journal())
        if (c.op == op)
            out << c.args;
    return out;
}

// The value of "name=value" in a journal line (the first occurrence after `from`).
inline QString field(const QString& args, const QString& name, int from = 0)
{
    const QRegularExpression re(QStringLiteral("\\b%1=(\\S+)").arg(QRegularExpression::escape(name)));
    const auto m = re.match(args, from);
    return m.hasMatch() ? m.captured(1).remove(QLatin1Char(';')) : QString();
}

// The journal text of one stream type in a DevSetEncodeInfo line.
inline QString stream(const QString& args, int type)
{
    for (const QString& part : args.split(QStringLiteral("; ")))
        if (part.contains(QStringLiteral("type=%1 ").arg(type)))
            return part;
    return QString();
}

template <typename T>
T* child(QObject* parent, const char* name)
{
    T* w = parent->findChild<T*>(QString::fromLatin1(name));
    if (!w)
        qWarning("no child %s", name);
    return w;
}

inline QStringList itemTexts(const QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

inline QStringList tabTexts(const QTabWidget* t)
{
    QStringList out;
    for (int i = 0; i < t->count(); ++i)
        out << t->tabText(i);
    return out;
}

inline QRect handleRect(QSlider* s)
{
    QStyleOptionSlider opt;
    opt.initFrom(s);
    opt.orientation = s->orientation();
    opt.minimum = s->minimum();
    opt.maximum = s->maximum();
    opt.sliderPosition = s->sliderPosition();
    opt.sliderValue = s->value();
    opt.upsideDown = s->invertedAppearance();
    opt.subControls = QStyle::SC_All;
    return s->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, s);
}

inline void sendMouse(QWidget* w, QEvent::Type type, const QPoint& at, Qt::MouseButtons held)
{
    QMouseEvent e(type, at, w->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Drags the slider's handle with the left button to about the point of value `to`; the
// handle moves in whole pixels, so the value reached can miss `to` by a pixel's worth.
inline void dragSlider(QSlider* s, int to)
{
    QPoint at = handleRect(s).center();
    sendMouse(s, QEvent::MouseButtonPress, at, Qt::LeftButton);
    for (int i = 0; i < 400 && std::abs(s->sliderPosition() - to) > 1; ++i) {
        at.rx() += s->sliderPosition() < to ? 1 : -1;
        sendMouse(s, QEvent::MouseMove, at, Qt::LeftButton);
    }
    sendMouse(s, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

inline QRect groupPart(QGroupBox* g, QStyle::SubControl part)
{
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxCheckBox | QStyle::SC_GroupBoxLabel;
    opt.features = QStyleOptionFrame::None;
    return g->style()->subControlRect(QStyle::CC_GroupBox, &opt, part, g);
}

inline QRect groupCheckRect(QGroupBox* g)
{
    return groupPart(g, QStyle::SC_GroupBoxCheckBox);
}

// A switched-off stream's group: collapsed to far less than its rows need, with its whole
// title line (check box and text) above the frame's bottom edge; "" when so.
inline QString collapsedToTitle(QGroupBox* g)
{
    const QRect title = groupPart(g, QStyle::SC_GroupBoxLabel) | groupCheckRect(g);
    if (g->maximumHeight() >= g->minimumSizeHint().height())
        return QStringLiteral("not collapsed: at most %1").arg(g->maximumHeight());
    if (title.bottom() >= g->maximumHeight() - 1)
        return QStringLiteral("title down to %1 in %2").arg(title.bottom()).arg(g->maximumHeight());
    return QString();
}

// Answers every question with `answer` and records the texts asked.
struct Answers
{
    QStringList questions;
    int answer = 1;
    UiSeam::Handler handler()
    {
        return [this](const UiSeam::Request& r) {
            UiSeam::Reply reply;
            if (r.kind == UiSeam::Question) {
                questions << r.text;
                reply.result = answer;
            }
            return reply;
        };
    }
};

} // namespace enctest
