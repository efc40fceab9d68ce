#include "Penmark/Shell/DigestViews/PMKApplicationChooser.h"

#include "Platform/Collation/ReadableOrder.h"
#include "Platform/Workspace/DesktopEntryReader.h"

#include <QApplication>
#include <QCollator>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QIcon iconOf(const DesktopEntry& entry) {
    const QIcon fallback = QIcon::fromTheme(QStringLiteral("application-x-executable"),
                                            QApplication::style()->standardIcon(QStyle::SP_FileIcon));
    if (entry.icon.isEmpty()) {
        return fallback;
    }
    if (QFileInfo(entry.icon).isAbsolute()) {
        return QIcon(entry.icon);
    }
    return QIcon::fromTheme(entry.icon, fallback);
}

} // namespace

PMKApplicationChooser::PMKApplicationChooser(QWidget* parent, FilePicker pickFile)
    : QDialog(parent), pickFile_(std::move(pickFile)), list_(new QListWidget(this)) {
    setObjectName(QStringLiteral("applicationChooser"));
    setWindowTitle(tr("Select Applications to Watch"));
    if (!pickFile_) {
        pickFile_ = [](QWidget* owner) {
            return QFileDialog::getOpenFileName(owner, tr("Select an Application's Desktop File"),
                                                QStringLiteral("/usr/share/applications"),
                                                tr("Applications (*.desktop)"));
        };
    }
    list_->setObjectName(QStringLiteral("applicationList"));
    list_->setAccessibleName(tr("Applications"));
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setIconSize(QSize(24, 24));
    list_->setSpacing(2);
    auto* prompt = new QLabel(tr("Applications to watch:"), this);
    prompt->setBuddy(list_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* other = buttons->addButton(tr("Other File…"), QDialogButtonBox::ActionRole);
    other->setObjectName(QStringLiteral("otherFileButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &PMKApplicationChooser::chooseSelected);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(other, &QPushButton::clicked, this, [this] {
        const QString path = pickFile_(this);
        if (!path.isEmpty()) {
            chooseFile(path);
        }
    });
    connect(list_, &QListWidget::itemActivated, this, &PMKApplicationChooser::chooseSelected);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(list_, 1);
    layout->addWidget(buttons);
    resize(360, 420);
    fill();
}

void PMKApplicationChooser::fill() {
    struct Found {
        DesktopEntry entry;
        QString path;
    };
    std::vector<Found> found;
    QSet<QString> seen;
    // Earlier folders win: the user's own entries first, then the XDG data folders in their order.
    const QStringList folders = QStandardPaths::locateAll(
        QStandardPaths::GenericDataLocation, QStringLiteral("applications"), QStandardPaths::LocateDirectory);
    for (const QString& folder : folders) {
        QDir directory(folder);
        const auto files = directory.entryInfoList({QStringLiteral("*.desktop")}, QDir::Files);
        for (const QFileInfo& file : files) {
            const auto entry = DesktopEntryReader::read(file.filePath());
            if (!entry || seen.contains(entry->id)) {
                continue;
            }
            seen.insert(entry->id);
            if (!entry->noDisplay && !entry->hidden && !entry->localizedName.isEmpty()) {
                found.push_back({*entry, file.filePath()});
            }
        }
    }
    const QCollator order = ReadableOrder::collator();
    std::sort(found.begin(), found.end(), [&order](const Found& a, const Found& b) {
        return order.compare(a.entry.localizedName, b.entry.localizedName) < 0;
    });
    for (const Found& application : found) {
        auto* item = new QListWidgetItem(iconOf(application.entry), application.entry.localizedName, list_);
        item->setData(Qt::UserRole, application.path);
        item->setToolTip(application.path);
    }
}

void PMKApplicationChooser::chooseSelected() {
    chosen_.clear();
    for (const QListWidgetItem* item : list_->selectedItems()) {
        chosen_.append(item->data(Qt::UserRole).toString());
    }
    if (!chosen_.isEmpty()) {
        accept();
    }
}

bool PMKApplicationChooser::chooseFile(const QString& path) {
    if (!DesktopEntryReader::read(path)) {
        // Owned by the chooser: it goes with it.
        auto* refusal = new QMessageBox(
            QMessageBox::Warning, tr("Not an Application"),
            tr("“%1” is not an application, so it cannot be watched.").arg(QFileInfo(path).fileName()),
            QMessageBox::Ok, this);
        refusal->setObjectName(QStringLiteral("notAnApplicationAlert"));
        refusal->setTextFormat(Qt::PlainText);
        refusal->setInformativeText(tr("Choose the desktop file of an application (of type Application)."));
        refusal->open();
        return false;
    }
    chosen_ = {path};
    accept();
    return true;
}

QStringList PMKApplicationChooser::choose(QWidget* parent) {
    PMKApplicationChooser chooser(parent);
    if (chooser.exec() != QDialog::Accepted) {
        return {};
    }
    return chooser.chosenFiles();
}
