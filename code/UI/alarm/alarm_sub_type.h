#pragma once
// "Alarm Sub Type" chooser of the alarm history: the sub-types the query is narrowed to.
#include "dialog_ex.h"
#include <QList>

class AlarmSubType : public DialogEx
{
    Q_OBJECT
public:
    explicit AlarmSubType(QWidget* parent = nullptr);

    // The chosen sub-types, handed in before the dialog runs and read back after OK.
    void SetSubTypes(const QList<int>& subTypes) { m_subTypes = subTypes; }
    QList<int> GetSubTypes() const { return m_subTypes; }

private:
    QList<int> m_subTypes;
};
