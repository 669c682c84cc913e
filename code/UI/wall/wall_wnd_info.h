#pragma once
// "Window Info": what the decoder reports of one wall sub-window.
#include <QMap>
#include "dialog_ex.h"
#include "svc_rec_wall.h"

class QLabel;

class WallWndInfo : public DialogEx
{
    Q_OBJECT
public:
    WallWndInfo(const CVideoWallSceneSubWndInfo& sub, const CVideoWallWndDeCodeInfo& info, QWidget* parent);

    // The value label of that object name ("lWindowID", "lTaskID" ...), null when none.
    QLabel* Value(const QString& name) const { return m_values.value(name); }

private:
    void ShowDecodeInfo(const CVideoWallWndDeCodeInfo& info);

    CVideoWallSceneSubWndInfo m_oSub;
    QMap<QString, QLabel*> m_values;
};
