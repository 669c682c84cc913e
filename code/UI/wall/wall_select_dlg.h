#pragma once
// "Select Video Wall": picks a sub-window of a wall's current scene to send a live pane's video to.
#include <QDialog>
#include <QPointer>
#include "svc_types.h"

class QComboBox;
class QPushButton;
class WallPane;
class WallScene;

class WallSelectDlg : public QDialog
{
    Q_OBJECT
public:
    explicit WallSelectDlg(QWidget* parent = nullptr);

    // The chosen sub-window after "OK"; null when none.
    WallPane* GetSelectedWnd() const;
    QComboBox* WallList() const { return m_pWalls; }
    WallScene* Canvas() const { return m_pCanvas; }

    // Sends the stream of a live pane's window to the chosen sub-window; false when none.
    bool PlayOnSelected(N_HWND liveWindow);

private slots:
    void OnSelWall(int index);
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    QComboBox* m_pWalls = nullptr;
    WallScene* m_pCanvas = nullptr;
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pCancel = nullptr;
    QPointer<WallPane> m_pSelected;
};
