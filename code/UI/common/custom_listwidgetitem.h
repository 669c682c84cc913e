#pragma once
// List item holding a copy of the face snapshot it shows.
#include <QListWidgetItem>
#include "svc_rec_face.h"
#include <QListWidget>
#include <QListWidgetItem>

class CustomListWidgetItem : public QListWidgetItem
{
public:
    CustomListWidgetItem(QListWidget* list, const CFaceSnapLogInfo& info);

    CFaceSnapLogInfo m_info;
};
