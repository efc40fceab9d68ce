#include "Ledgerline/WidgetDialogs/MissingFilesDialog.h"
#include "Ledgerline/WidgetDialogs/WidgetAlertPanel.h"
#include "Ledgerline/WidgetDialogs/WidgetMissingFilesQuestion.h"
#include "Ledgerline/WidgetDialogs/WidgetOpenPanel.h"
#include "Ledgerline/WidgetDialogs/WidgetTitleSheet.h"
#include "Platform/Defaults/UserDefaults.h"
#include "tests/Support/QtPrinters.h"
#include "tests/Support/ThreadSanitizer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace Ledgerline;

namespace {

class WidgetDialogsTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "LedgerlineWidgetDialogsTest";
        static char* argv[] = {name, nullptr};
        if (QApplication::instance() == nullptr) {
            new QApplication(argc, argv);
        }
    }

    // Keeps a picture of the window next to the test, for a look by eye.
    static void keepScreenshot(QWidget* window, const QString& name) {
        window->grab().save(QDir::current().filePath(name + QStringLiteral(".png")));
    }

    template <class Widget> static Widget* topLevel(const QString& objectName) {
        for (auto* widget : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<Widget*>(widget);
                found && found->objectName() == objectName && found->isVisible()) {
                return found;
            }
        }
        return nullptr;
    }
};

struct AlertCase {
    const char* clicked; // object name of the button to click, or nullptr to press Escape
    int expected;
};

class WidgetAlertPanelTest : public WidgetDialogsTest, public testing::WithParamInterface<AlertCase> {};

TEST_P(WidgetAlertPanelTest, ShowsNamesAsPlainTextAndAnswersTheChosenButton) {
    const AlertCase alertCase = GetParam();
    QStringList labelTexts;
    bool allPlain = true;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->objectName(), "alertPanel");
        for (auto* label : box->findChildren<QLabel*>()) {
            if (!label->text().isEmpty()) {
                labelTexts << label->text();
                allPlain = allPlain && label->textFormat() == Qt::PlainText;
            }
        }
        keepScreenshot(box, QStringLiteral("alert-panel"));
        if (alertCase.clicked != nullptr) {
            box->findChild<QPushButton*>(alertCase.clicked)->click();
        } else {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(box, &escape);
        }
    });
    const int answer = WidgetAlertPanel().runModal({"A file you added is now missing, most likely trashed.",
                                                    "The file was previously located at: /home/a/<img src=x>",
                                                    {"Delete existing data", "Put data into archive"},
                                                    AlertPanel::Style::warning});
    EXPECT_EQ(answer, alertCase.expected);
    EXPECT_TRUE(allPlain);
    EXPECT_TRUE(labelTexts.contains("The file was previously located at: /home/a/<img src=x>"));
}

INSTANTIATE_TEST_SUITE_P(Buttons, WidgetAlertPanelTest,
                         testing::Values(AlertCase{"alertButton0", 0}, AlertCase{"alertButton1", 1},
                                         AlertCase{nullptr, 1}));

TEST_F(WidgetDialogsTest, TitleSheetIsModalForItsWindowAndHandsOverTheTextUnchanged) {
    QWidget window;
    window.resize(400, 300);
    window.show();
    std::vector<std::optional<QString>> answers;
    const TitleSheet::Request request{"Enter a name for the new group of documents.", "Add", "Cancel"};
    WidgetTitleSheet sheet;

    sheet.requestText(&window, request, [&](const std::optional<QString>& text) { answers.push_back(text); });
    auto* dialog = topLevel<QInputDialog>("groupTitleSheet");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->parentWidget(), &window);
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_EQ(dialog->okButtonText(), "Add");
    EXPECT_EQ(dialog->cancelButtonText(), "Cancel");
    auto* field = dialog->findChild<QLineEdit*>("groupTitleField");
    ASSERT_NE(field, nullptr);
    EXPECT_GE(field->minimumWidth(), 200);
    field->setText("  <b>Novel</b>  ");
    keepScreenshot(dialog, QStringLiteral("group-title-sheet"));
    dialog->accept();

    sheet.requestText(&window, request, [&](const std::optional<QString>& text) { answers.push_back(text); });
    topLevel<QInputDialog>("groupTitleSheet")->reject();
    QApplication::processEvents();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0], std::optional<QString>("  <b>Novel</b>  "));
    EXPECT_EQ(answers[1], std::nullopt);
}

TEST_F(WidgetDialogsTest, OpenPanelPicksSeveralFilesOfTheGivenExtensionsWithoutRegardToCase) {
    SKIP_SHOWN_WINDOW_UNDER_THREAD_SANITIZER();
    EXPECT_EQ(WidgetOpenPanel::caseInsensitivePatterns({"txt", "c++", "md2", "a*", "x[y]"}),
              (QStringList{"*.[tT][xX][tT]", "*.[cC]++", "*.[mM][dD]2"}));
    EXPECT_EQ(WidgetOpenPanel::pathsWithExtensions(
                  {"/a/One.TXT", "/a/two.md", "/a/three.png", "/a/.txt", "/a/txt"}, {"txt", "md"}),
              (QStringList{"/a/One.TXT", "/a/two.md"}));

    QTemporaryDir folder;
    for (const char* name : {"b.TXT", "a.md", "c.png"}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    std::vector<QStringList> confirmed;
    WidgetOpenPanel().chooseFiles({"txt", "md"},
                                  [&](const QStringList& paths) { confirmed.push_back(paths); });
    auto* dialog = topLevel<QFileDialog>("monitorOpenPanel");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->parentWidget(), nullptr);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
    EXPECT_EQ(dialog->nameFilters(), QStringList{"Documents (*.[tT][xX][tT] *.[mM][dD])"});
    dialog->setDirectory(folder.path());
    // The folder as the panel lists it once read: the documents of either case, not the picture.
    auto* listed = dialog->findChild<QFileSystemModel*>();
    ASSERT_NE(listed, nullptr);
    const auto names = [&] {
        QStringList shown;
        const QModelIndex parent = listed->index(folder.path());
        for (int row = 0; row < listed->rowCount(parent); ++row) {
            shown << listed->index(row, 0, parent).data().toString();
        }
        shown.sort();
        return shown;
    };
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return names() == QStringList{"a.md", "b.TXT"};
        },
        10000))
        << names().join(", ").toStdString();
    keepScreenshot(dialog, QStringLiteral("open-panel"));
    // Picked in this order; a name typed past the filter is left out.
    emit dialog->filesSelected({folder.filePath("b.TXT"), folder.filePath("c.png"), folder.filePath("a.md")});
    const QPointer<QFileDialog> closed = dialog;
    dialog->close();
    // Deleted now: its file system model's thread must not outlive the test and race the program's exit.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    ASSERT_EQ(confirmed.size(), 1u);
    EXPECT_EQ(confirmed[0], (QStringList{folder.filePath("b.TXT"), folder.filePath("a.md")}));
}

// "Add Documents…" opens where documents are, not in the folder Penmark was started from: the user's
// documents folder, or the home folder without one.
TEST_F(WidgetDialogsTest, TheOpenPanelStartsInTheDocumentsFolderElseAtHome) {
    QTemporaryDir home;
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(".config")));
    const auto opensIn = [] {
        WidgetOpenPanel().chooseFiles({"txt"}, [](const QStringList&) {});
        QPointer<QFileDialog> dialog = topLevel<QFileDialog>("monitorOpenPanel");
        const QString folder =
            dialog ? QFileInfo(dialog->directory().absolutePath()).canonicalFilePath() : "";
        if (dialog) {
            dialog->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return folder;
    };
    EXPECT_EQ(opensIn(), QFileInfo(home.path()).canonicalFilePath());
    ASSERT_TRUE(QDir(home.path()).mkpath("Documents"));
    EXPECT_EQ(opensIn(), QFileInfo(home.filePath("Documents")).canonicalFilePath());
    qputenv("HOME", savedHome);
    qputenv("XDG_CONFIG_HOME", savedConfig);
}

TEST_F(WidgetDialogsTest, TheOpenPanelKeepsItsFoldersBesidePenmarksSettingsOnlyAndPrivately) {
    QTemporaryDir config;
    QTemporaryDir documents;
    const QString secret = documents.filePath("secret-folder");
    ASSERT_TRUE(QDir().mkpath(secret));
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    UserDefaults::keepToolkitSettingsBeside(UserDefaults::standardFilePath());

    WidgetOpenPanel().chooseFiles({"txt"}, [](const QStringList&) {});
    QPointer<QFileDialog> dialog = topLevel<QFileDialog>("monitorOpenPanel");
    ASSERT_NE(dialog, nullptr);
    dialog->setDirectory(documents.path());
    dialog->setDirectory(secret);
    QApplication::processEvents();
    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(dialog.isNull());
    qputenv("XDG_CONFIG_HOME", saved);

    EXPECT_FALSE(QFile::exists(config.filePath("QtProject.conf")));
    const QString kept = config.filePath("Penmark/QtProject.conf");
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("secret-folder")) << "the dialog's history went elsewhere";
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(kept).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(config.filePath("Penmark")).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

} // namespace

namespace {

struct QuestionCase {
    const char* clicked; // object name of the button to click, or nullptr to press Escape
    std::optional<MissingFilesQuestion::Answer> expected;
};

class MissingFilesQuestionTest : public WidgetDialogsTest,
                                 public testing::WithParamInterface<QuestionCase> {};

TEST_P(MissingFilesQuestionTest, ListsEveryDocumentAndAnswersForTheTickedOnesWithoutTakingTheKeyboard) {
    std::vector<MissingFilesQuestion::Document> documents;
    for (int i = 0; i < 40; ++i) {
        documents.push_back({Monitoring::FileID(), QStringLiteral("<b>Chapter %1</b>").arg(i),
                             QStringLiteral("/home/writer/Novel/chapter-%1.txt").arg(i)});
    }
    WidgetMissingFilesQuestion question;
    std::vector<MissingFilesQuestion::Reply> replies;
    question.ask({documents.begin(), documents.begin() + 30},
                 [&](const MissingFilesQuestion::Reply& reply) { replies.push_back(reply); });
    // Documents that go missing while it is open join it.
    question.add({documents.begin() + 30, documents.end()});
    auto* dialog = question.dialog();
    ASSERT_TRUE(dialog != nullptr && dialog->isVisible());
    EXPECT_EQ(QApplication::topLevelWidgets().count(dialog), 1);
    EXPECT_TRUE(dialog->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(dialog->windowModality(), Qt::NonModal);
    for (auto* button : dialog->findChildren<QPushButton*>()) {
        EXPECT_FALSE(button->isDefault() || button->autoDefault()) << button->text().toStdString();
    }
    ASSERT_EQ(dialog->list()->count(), 40);
    EXPECT_EQ(dialog->list()->item(0)->text(), "<b>Chapter 0</b>\n/home/writer/Novel/chapter-0.txt");
    // Return on the list presses nothing.
    QKeyEvent returnKey(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(dialog->list(), &returnKey);
    EXPECT_TRUE(replies.empty());
    dialog->list()->item(1)->setCheckState(Qt::Unchecked);
    if (std::string(GetParam().clicked ? GetParam().clicked : "") == "missingFilesKeep") {
        keepScreenshot(dialog, QStringLiteral("missing-files-question"));
    }

    if (GetParam().clicked != nullptr) {
        dialog->findChild<QPushButton*>(GetParam().clicked)->click();
    } else {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(dialog, &escape);
    }
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].answer, GetParam().expected);
    if (GetParam().expected) {
        ASSERT_EQ(replies[0].chosen.size(), 39u);
        EXPECT_EQ(replies[0].chosen[0], documents[0].fileID);
        EXPECT_EQ(replies[0].chosen[1], documents[2].fileID);
    } else {
        EXPECT_TRUE(replies[0].chosen.empty());
    }
    EXPECT_FALSE(dialog->isVisible());

    // Asked again: a fresh list, all ticked.
    question.ask({documents[1]}, [&](const MissingFilesQuestion::Reply& reply) { replies.push_back(reply); });
    ASSERT_EQ(dialog->list()->count(), 1);
    EXPECT_EQ(dialog->list()->item(0)->checkState(), Qt::Checked);
    dialog->close();
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_FALSE(replies[1].answer);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, MissingFilesQuestionTest,
    testing::Values(QuestionCase{"missingFilesKeep", MissingFilesQuestion::Answer::keepAsArchive},
                    QuestionCase{"missingFilesDelete", MissingFilesQuestion::Answer::deleteData},
                    QuestionCase{"missingFilesLater", std::nullopt}, QuestionCase{nullptr, std::nullopt}));

} // namespace
