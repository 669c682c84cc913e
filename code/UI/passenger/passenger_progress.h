#pragma once
// Progress of a report search: covers the whole report with a dark layer and a small centred
// panel with the percentage and Stop; the report cannot be closed while it shows.
#include <QWidget>

class QFrame;
class QHBoxLayout;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class WidgetTitle;

namespace Ui {
struct PassengerProgress
{
    QVBoxLayout* verticalLayout_3 = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    QWidget* widget_progress = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    WidgetTitle* widgetTitle = nullptr;
    QFrame* frame_progress = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QProgressBar* progressSearch = nullptr;
    QFrame* frame_stop = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* btnStopSearch = nullptr;

    void setupUi(QWidget* w);
};
} // namespace Ui

class PassengerProgress : public QWidget
{
    Q_OBJECT
public:
    explicit PassengerProgress(QWidget* parent = nullptr);
    ~PassengerProgress() override;

    void SetProgress(int percent);
    const Ui::PassengerProgress* Form() const { return ui; }

signals:
    void stop_search();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    Ui::PassengerProgress* ui = nullptr;
    QWidget* m_pCovered = nullptr;
};
