#pragma once
// The fisheye panel: mount and dewarped display mode of the selected pane's camera.
#include <QDialog>
#include <QPoint>
#include "video_defs.h"

class QLabel;
class QPushButton;
class QWidget;

class CFisheyeEx : public QDialog
{
    Q_OBJECT
public:
    explicit CFisheyeEx(QWidget* parent = nullptr);
    ~CFisheyeEx() override;

    // Shows a pane's current mount and mode; emits nothing.
    void SetFixPtzMode(int fixMode, int ptzMode);
    void SetPaneInfo(int pane, const QString& name);
    void GetFixPtzMode(int& fixMode, int& ptzMode) const;
    // What a mount button or a mode button does for its value, signal included.
    void SetFixMode(int fixMode);
    void SetPtzMode(int ptzMode);

    bool m_bOpen = false;    // set by the grid while the panel serves a pane
    int m_nPaneId = -1;      // index of the pane served

signals:
    void fisheye_fixptzmode(int, FISHEYE_FIX_MODE_E, FISHEYE_PTZ_MODE_E, bool);

private slots:
    void on_btnCeil_clicked();
    void on_btnTable_clicked();
    void on_btnWall_clicked();
    void on_btnOriginal_clicked();
    void on_btn180_clicked();
    void on_btn360_1PTZ_clicked();
    void on_btn360_6PTZ_clicked();
    void on_btnFish_3PTZ_clicked();
    void on_btnFish_LEFT_4PTZ_clicked();
    void on_btnFish_8PTZ_clicked();
    void on_btnPanorama_clicked();
    void on_btnPr_3PTZ_clicked();
    void on_btnPr_4PTZ_clicked();
    void on_btnPr_8PTZ_clicked();
    void on_btnClose_clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Form;
    void UpdateFixModeButtons(int fixMode);
    void UpdatePtzModeButtons(int ptzMode);
    void ShowPtzModeButtons(int fixMode);
    void InitButtonStyles();

    Form* m_pForm = nullptr;
    int m_nFixMode = 0;
    int m_nPtzMode = 0;
    int m_nHighlight = 0;
    QString m_strChnName = QStringLiteral(" ");
    QPushButton* m_pModeBtns[11] = {};
    QPoint m_ptPress;
};
