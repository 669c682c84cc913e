#pragma once
// "Window Info": what the decoder reports of one split of a wall window.
#include <QMap>
#include "dialog_ex.h"
#include "svc_rec_wall.h"

class QComboBox;
class QLabel;
class QPushButton;
class WallScreen;

class WallWndInfo : public DialogEx
{
    Q_OBJECT
public:
    // The parent is the sub-window pane; its wall window is looked up above it.
    WallWndInfo(const CVideoWallSceneSubWndInfo& sub, const CVideoWallWndDeCodeInfo& info, QWidget* parent);

    // The value label of that object name ("lWindowID", "lTaskID" ...), null when none.
    QLabel* Value(const QString& name) const { return m_values.value(name); }
    QComboBox* SplitChooser() const { return m_pSplit; }
    QPushButton* RefreshButton() const { return m_pRefresh; }

    // Splits of a window of that layout as this dialog counts them.
    static int SplitCount(int layout);

public slots:
    void OnRefresh();
    void OnCurIndexChanged(int index);

private:
    void InitSplitChooser();
    void ShowDecodeInfo(const CVideoWallWndDeCodeInfo& info);
    void ShowWndIds(const CVideoWallWndDeCodeInfo& info);
    void ShowStreamState(int state);
    void ClearInfo();

    WallScreen* m_pScreen = nullptr;
    CVideoWallSceneSubWndInfo m_oSub;
    CVideoWallWndDeCodeInfo m_oInfo;
    QMap<QString, QLabel*> m_values;
    QComboBox* m_pSplit = nullptr;
    QPushButton* m_pRefresh = nullptr;
};
