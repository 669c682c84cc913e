/*
 * Declares the map page's channel panel, whose kind buttons set the channel-type filter of the
 * MapChnPanel beneath them. The drag flag it keeps is mirrored into that panel. It owns a
 * parentless QButtonGroup, which the destructor deletes.
 */
#pragma once
// Channel panel of the map page: kind buttons above the channel tree that hot spots are
// dragged from.
#include "svc_enums.h"
#include <QList>
#include <QWidget>

typedef tagChannelType CHN_TYPE_E;

class MapChnPanel;
class QButtonGroup;
class QFrame;
class QPushButton;

class MapTreeWdt : public QWidget
{
    Q_OBJECT
public:
    explicit MapTreeWdt(QWidget* parent = nullptr);
    ~MapTreeWdt() override;

    void SetDragEnable(bool enable);
    bool DragEnabled() const { return m_dragEnabled; }
    MapChnPanel* Tree() const { return m_tree; }

signals:
    // The list is passed by non-const reference. Slots such as
    // MapWidget::OnFilterMap(QList<CHN_TYPE_E>&) copy it as it arrives.
    void filter_map(QList<CHN_TYPE_E>& types);

public slots:
    void onButtonClicked(int id);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_dragEnabled = true;
    QButtonGroup* m_group = nullptr;
    QFrame* m_frame = nullptr;
    QFrame* m_frameBtn = nullptr;
    QPushButton* m_btnVideo = nullptr;
    QPushButton* m_btnAlarm = nullptr;
    QPushButton* m_btnDoor = nullptr;
    MapChnPanel* m_tree = nullptr;
};
