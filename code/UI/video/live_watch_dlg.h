#pragma once
// "Auto Guard": whether and how a PTZ camera returns to a preset or a patrol after an idle time.
#include "dialog_ex.h"
#include "svc_rec_ptz.h"
#include "CServiceManager.h"
#include <QCoreApplication>
#include <list>

class CustomEdit;
class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class WatchCmb;

class Ui_LiveWatchDlg
{
    Q_DECLARE_TR_FUNCTIONS(LiveWatchDlg)

public:
    QLabel* labWatch = nullptr;
    QRadioButton* radButOn = nullptr;
    QRadioButton* radButOff = nullptr;
    QLabel* labMode = nullptr;
    QComboBox* cmbMode = nullptr;
    QLabel* labPreset = nullptr;
    WatchCmb* cmbPreset = nullptr;
    QLabel* labTime = nullptr;
    CustomEdit* oTime = nullptr;
    QLabel* label = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
    void setupUi(QDialog* dialog);
};

class LiveWatchDlg : public DialogEx
{
    Q_OBJECT
public:
    LiveWatchDlg(CHN_ID chn, QWidget* parent = nullptr);
    ~LiveWatchDlg() override;

    // Reads the channel's guard setting and fills the dialog.
    void LoadGuardInfo();

    Ui_LiveWatchDlg* ui = nullptr;

private slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();
    void OnGetPresetList();
    void OnGetCruiseList();
    void OnGetModeStatus(int);

private:
    void ShowFailure(const QString& text);
    void SelectNumber(int number);

    QButtonGroup* m_pGroup = nullptr;
    CHN_ID m_chn = -1;
    int m_nNumber = 0;
    std::list<CCruiseBean> m_cruises;
    std::list<CResourceBean> m_presets;
    int m_nIndex = -1;
};
