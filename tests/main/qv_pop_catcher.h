#pragma once
// Messages of the pop-up message window while the catcher lives: shown ones as they are
// shown, and those still queued when the window's close button empties the queue.
#include <QPushButton>
#include <QtTest>
#include "pop_info.h"

namespace qvtest {

class PopCatcher : public QObject
{
public:
    PopCatcher()
    {
        PopInfo* pop = PopInfo::GetInstance();
        pop->SetMainFrame(&m_mainFrame, 1920);
        connect(pop, &PopInfo::already_show_msg, this, [this](PopMsg& m) { messages.append(m); });
    }
    ~PopCatcher() override { flush(); }
    void flush()
    {
        PopInfo* pop = PopInfo::GetInstance();
        if (pop->isVisible())
            QTest::mouseClick(pop->findChild<QPushButton*>(QStringLiteral("PopFrameClosed")), Qt::LeftButton);
    }
    QList<PopMsg> all()
    {
        flush();
        return messages;
    }
    QStringList texts()
    {
        QStringList out;
        for (const PopMsg& m : all())
            out << m.text;
        return out;
    }
    QList<int> kinds()
    {
        QList<int> out;
        for (const PopMsg& m : all())
            out << m.type;
        return out;
    }
    bool isEmpty() { return all().isEmpty(); }
    QList<PopMsg> messages;

private:
    QWidget m_mainFrame;
};

} // namespace qvtest
