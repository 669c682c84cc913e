#pragma once
// "Sequence Resource Info": creates or edits a sequence resource (name, interval, enabled,
// remarks and its ordered channels) and stores it through the service.
#include "dialog_ex.h"
#include "svc_rec_view.h"

class CustomCheck;
class CustomEdit;
class MulitLineEdit;
class PatrolChnPanel;
class PatrolList;
class QPushButton;

class PatrolDlg : public DialogEx
{
    Q_OBJECT
public:
    PatrolDlg(const CPatrolBean* patrol, QWidget* parent = nullptr);
    ~PatrolDlg() override;

    // Channels a sequence may hold.
    static constexpr int kMaxChannels = 256;

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();
    void on_btnAdd_clicked();
    void SelchlChanged();

private:
    CustomEdit* m_name = nullptr;
    CustomEdit* m_interval = nullptr;
    CustomCheck* m_enable = nullptr;
    PatrolChnPanel* m_chn = nullptr;
    QPushButton* m_btnAdd = nullptr;
    PatrolList* m_list = nullptr;
    MulitLineEdit* m_desc = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
    bool m_bNew = true;
    CPatrolBean m_patrol;
};
