/*
 * Declares the tag dialog and the plain struct of widget pointers it fills. Every pointer starts
 * null and is set by the dialog's constructor. Form() hands callers the struct as const, so they
 * cannot reseat its pointers but can still reach the widgets.
 */
#pragma once
// "Add Tag" dialog: asks for a tag's name at a fixed moment of a recording.
#include <QDialog>
#include "video_defs.h"

class CustomEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class WidgetTitle;

struct PlaybackCustomTagUi
{
    WidgetTitle* widgetTitle = nullptr;
    QFrame* frame_center = nullptr;
    QLabel* label = nullptr;
    QLineEdit* lineEdit_tagTime = nullptr;
    QLabel* label_2 = nullptr;
    CustomEdit* lineEdit_tagName = nullptr;
    QFrame* frame_bottom = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

class PlaybackCustomTag : public QDialog
{
    Q_OBJECT
public:
    explicit PlaybackCustomTag(QWidget* parent = nullptr);
    ~PlaybackCustomTag() override;

    void SetTagInfo(const QString& name, N_TIME_T time);
    void GetTagName(QString& out) const;
    const PlaybackCustomTagUi* Form() const { return ui; }

public slots:
    void OnBtnOk();
    void OnCancel();

protected:
    void showEvent(QShowEvent* event) override;

private:
    PlaybackCustomTagUi* ui = nullptr;
};
