#pragma once
// "Details" of a locked stretch: read only for a stored lock, else start, end and remarks are
// edited and the span checked (10 s to 24 h).
#include "dialog_ex.h"
#include "video_defs.h"

class MulitLineEdit;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;

struct PlaybackLockDetailUi
{
    QLineEdit* lineEditChannel = nullptr;
    QDateTimeEdit* oBeginDateTime = nullptr;
    QDateTimeEdit* oEndDateTime = nullptr;
    MulitLineEdit* oTextDescribe = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

class PlaybackLockDetail : public DialogEx
{
    Q_OBJECT
public:
    explicit PlaybackLockDetail(QWidget* parent = nullptr);
    ~PlaybackLockDetail() override;

    void SetLockInfo(const CPlaybackLockInfo& lock);
    const PlaybackLockDetailUi* Form() const { return ui; }

    CPlaybackLockInfo m_oLockInfo;

public slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    void BuildForm();

    PlaybackLockDetailUi* ui = nullptr;
};
