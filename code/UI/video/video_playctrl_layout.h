#pragma once
// The pop-up in which the operator picks a pane layout.
#include <QList>
#include <QWidget>
#include <map>
#include "video_defs.h"

class QGridLayout;
class QLabel;
class QPushButton;

// One button of the chooser: a picture button above its label.
class GridItemWidget : public QWidget
{
public:
    GridItemWidget(const QString& text, const QString& btnName);
    QPushButton* GetButton() const { return m_pButton; }

private:
    QPushButton* m_pButton = nullptr;
    QLabel* m_pLabel = nullptr;
};

class PlayCtrlLayout : public QWidget
{
    Q_OBJECT
public:
    explicit PlayCtrlLayout(QWidget* parent = nullptr);
    ~PlayCtrlLayout() override;

    // Offers exactly the listed values; 27 and 21 are removed from the list.
    void SetLayoutList(QList<VIDEO_LAYOUT_E>& layouts);

signals:
    void OnClickLayout(VIDEO_LAYOUT_E enLayout);

public slots:
    void OnClickBtn(VIDEO_LAYOUT_E enLayout);
    void OnBtn1Clicked();
    void OnBtn2Clicked();
    void OnBtn3Clicked();
    void OnBtn4_1Clicked();
    void OnBtn4_2Clicked();
    void OnBtn5_1Clicked();
    void OnBtn5_2Clicked();
    void OnBtn6Clicked();
    void OnBtn7Clicked();
    void OnBtn8Clicked();
    void OnBtn9Clicked();
    void OnBtn10_1Clicked();
    void OnBtn10_2Clicked();
    void OnBtn13Clicked();
    void OnBtn16Clicked();
    void OnBtn17Clicked();
    void OnBtn25Clicked();
    void OnBtn32Clicked();
    void OnBtn36Clicked();
    void OnBtn64Clicked();
    void OnBtnMNClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Escape closes the chooser without a choice.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QGridLayout* m_pGrid = nullptr;
    GridItemWidget* m_pItemMN = nullptr;
    std::map<int, GridItemWidget*> m_mapItems;
};
