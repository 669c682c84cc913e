/*
 * Declares the three-panel picture pager. The form struct holds the toolbar and picture frame that
 * setupUi builds. The class pairs the saved file list with the last shown index, which the page
 * buttons, ShowPage and the LastIndex accessor all read.
 */
#pragma once
// Snapshot pictures of one alarm, fetched from the service into a temporary folder of this
// widget and shown three at a time with a total, a page number and page buttons.
#include "svc_rec_alarm.h"
#include "svc_types.h"
#include <QStringList>
#include <QWidget>
#include <memory>

class AlarmRecordLinkPicturePanel;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTemporaryDir;
class QVBoxLayout;

namespace Ui {
struct AlarmRecordLinkPicture
{
    QVBoxLayout* verticalLayout = nullptr;
    QFrame* frmToolbar = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* lblPic = nullptr;
    QPushButton* btnPrev = nullptr;
    QLabel* lblPage = nullptr;
    QPushButton* btnNext = nullptr;
    QFrame* frmPic = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QFrame* line = nullptr;
    QVBoxLayout* lytPic = nullptr;

    void setupUi(QWidget* w);
    void retranslateUi(QWidget* w);
};
} // namespace Ui

class AlarmRecordLinkPicture : public QWidget
{
    Q_OBJECT
public:
    explicit AlarmRecordLinkPicture(QWidget* parent = nullptr);
    ~AlarmRecordLinkPicture() override;

    const Ui::AlarmRecordLinkPicture* Form() const { return ui; }
    // Returns null for any index outside 0..2 instead of reading past the array.
    AlarmRecordLinkPicturePanel* Panel(int i) const { return (i >= 0 && i < 3) ? m_pPanels[i] : nullptr; }
    const QStringList& Pictures() const { return m_listPic; }
    int LastIndex() const { return m_nLastIndex; }
    QString TempDir() const;

signals:
    // found is false only for the codes treated as "no image". It is true after any successful
    // lookup, even if no file was saved.
    void openPictureResultSignal(int chnId, N_TIME_T time, ALARM_TYPE_E type, bool found);

public slots:
    void openPictureSlot(int chnId, N_TIME_T time, ALARM_TYPE_E type);
    void ResetCtrl();
    void SetSelWin(int iWinId);
    void PrevPageBtnClickedSlot();
    void NextPageBtnClickedSlot();

private:
    void ShowPage();

    Ui::AlarmRecordLinkPicture* ui = nullptr;
    QStringList m_listPic;
    // Index in m_listPic of the last picture on the current page; it is 0 both after a reset and
    // when a single picture is shown.
    int m_nLastIndex = 0;
    AlarmRecordLinkPicturePanel* m_pPanels[3] = {nullptr, nullptr, nullptr};
    // Created in the constructor; when the folder is invalid, TempDir returns an empty path.
    std::unique_ptr<QTemporaryDir> m_pTempDir;
};
