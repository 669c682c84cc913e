/*
 * Declares the single-picture panel. The form holds the frame with a picture layer, a no-picture
 * layer and the side buttons used in full screen. The class keeps the full list, the page slot's
 * index and the viewed index, so full screen can browse and then return.
 */
#pragma once
// One alarm snapshot stretched over the panel, with a tool bar on hover: zoom about the centre,
// save into the snapshot folder, full screen with stepping through the alarm's pictures.
#include <QStringList>
#include <QWidget>

class AlarmRecordLinkPictureCtrl;
class QFrame;
class QHBoxLayout;
class QPushButton;

namespace Ui {
struct AlarmRecordLinkPicturePanel
{
    QHBoxLayout* horizontalLayout = nullptr;
    QFrame* framePic = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QWidget* widgetPic = nullptr;
    QWidget* widgetNoPic = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QPushButton* btnPrev = nullptr;
    QPushButton* btnNext = nullptr;

    void setupUi(QWidget* w);
    void retranslateUi(QWidget* w);
};
} // namespace Ui

class AlarmRecordLinkPicturePanel : public QWidget
{
    Q_OBJECT
public:
    explicit AlarmRecordLinkPicturePanel(QWidget* parent = nullptr);
    ~AlarmRecordLinkPicturePanel() override;

    // Shows list[index]; an index outside the list shows no picture.
    void SetPicture(const QStringList& list, int index);
    void ClearPicture();
    void SetWinId(int id) { m_nWinId = id; }

    int WinId() const { return m_nWinId; }
    bool HasPicture() const { return m_bHasPic; }
    double Zoom() const { return m_dZoom; }
    int CurrentIndex() const { return m_nCurIndex; }
    int PageIndex() const { return m_nPageIndex; }
    bool IsFullScreenMode() const { return m_bFullScreen; }
    QString CurrentFile() const { return m_bHasPic ? m_listPic.value(m_nCurIndex) : QString(); }
    AlarmRecordLinkPictureCtrl* Ctrl() const { return m_pCtrl; }
    const Ui::AlarmRecordLinkPicturePanel* Form() const { return ui; }

signals:
    void mousePressSignal(int winId);

public slots:
    void OnZoomInPicture();
    void OnZoomOutPicture();
    void OnSavePicture();
    void OnFullScreen();
    void UpdateToolTips(bool full);
    void OnPrev();
    void OnNext();
    void on_btnPrev_clicked();
    void on_btnNext_clicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void enterEvent(QEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void ShowPosition();

    Ui::AlarmRecordLinkPicturePanel* ui = nullptr;
    AlarmRecordLinkPictureCtrl* m_pCtrl = nullptr;
    QStringList m_listPic;
    // Set by SetPicture; OnFullScreen copies it back into m_nCurIndex when leaving full screen.
    int m_nPageIndex = 0;
    // Index of the painted picture; OnPrev and OnNext move it within the list.
    int m_nCurIndex = 0;
    bool m_bHasPic = false;
    // Scale factor from 1.0 to 5.0, applied before the centred crop in paintEvent.
    double m_dZoom = 1.0;
    bool m_bFullScreen = false;
    // Stays -1 until SetWinId is called; sent as the argument of mousePressSignal.
    int m_nWinId = -1;
};
