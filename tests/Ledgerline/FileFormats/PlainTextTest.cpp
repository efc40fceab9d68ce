#include "DocumentFixtures.h"
#include "Ledgerline/FileFormats/DocumentWordCounts.h"
#include "Ledgerline/FileFormats/PlainTextFile.h"
#include "Ledgerline/FileFormats/Utf8.h"
#include "Shared/WordCount/WordBreakCounter.h"
#include "tests/Support/QtPrinters.h"
#include "tests/Support/ThreadCpuTimer.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unicode/ucnv.h>

using Ledgerline::plainTextFileWordCount;
using Monitoring::FileWordCountValue;

namespace {

struct TextCase {
    const char* name;
    std::string bytes;
    std::uint64_t words;
};

class PlainTextCounts : public testing::TestWithParam<TextCase> {};

TEST_P(PlainTextCounts, CountsWellFormedUtf8) {
    Fixtures::Folder folder;
    auto recorder = Fixtures::ReportRecorder::install();
    EXPECT_EQ(plainTextFileWordCount(folder.write("doc.txt", GetParam().bytes)),
              FileWordCountValue::value(GetParam().words));
    EXPECT_TRUE(recorder->messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, PlainTextCounts,
                         testing::Values(TextCase{"empty", "", 0},
                                         TextCase{"punctuated", "one, two; three", 3},
                                         TextCase{"byteOrderMark", "\xEF\xBB\xBFhello world", 2},
                                         TextCase{"lines", "first line\r\nsecond\n\n", 3},
                                         TextCase{"unicode", "Grüße aus Köln 東京", 4}),
                         [](const auto& test) { return std::string(test.param.name); });

// Files are counted in pieces of 1 MiB: words and characters across the cuts count as in one piece.
TEST(PlainTextPieces, CountsAcrossPieceBoundariesLikeTheWholeText) {
    Fixtures::Folder folder;
    auto recorder = Fixtures::ReportRecorder::install();
    std::string text;
    std::uint64_t expected = 0;
    while (text.size() < std::size_t{3} * 1024 * 1024 + std::size_t{512} * 1024) {
        text += "na\xC3\xAFve Caf\xC3\xA9-owner's 3.5 \xE6\x9D\xB1\xE4\xBA\xAC\n"; // 5 words
        expected += 5;
    }
    text += std::string(1000000, 'x'); // one long word across a cut
    ++expected;
    EXPECT_EQ(plainTextFileWordCount(folder.write("long.txt", text)), FileWordCountValue::value(expected));
    EXPECT_EQ(Ledgerline::PlainTextFile(folder.path("long.txt")).text(), text);

    // One stray byte in a letter of the third piece: UTF-8 still, the byte read as U+FFFD.
    std::size_t stray = 2 * 1024 * 1024 + 7;
    while (text[stray] < 'a' || text[stray] > 'z') {
        ++stray;
    }
    std::string replaced = text;
    replaced.replace(stray, 1, "\xEF\xBF\xBD");
    text[stray] = '\xFF';
    EXPECT_EQ(plainTextFileWordCount(folder.write("bad.txt", text)),
              FileWordCountValue::value(Shared::WordBreakCounter().countUtf8(replaced)));

    // Not UTF-8 from the third piece on, and no encoding explains it: the reason says where it broke.
    std::string noise = std::string(2 * 1024 * 1024 + 7, 'x');
    std::uint32_t state = 7;
    for (int i = 0; i < 4096; ++i) {
        state = state * 1103515245u + 12345u;
        noise += static_cast<char>(state >> 24);
    }
    const auto bad = plainTextFileWordCount(folder.write("noise.txt", noise));
    EXPECT_EQ(bad, FileWordCountValue::undetermined());
    EXPECT_TRUE(bad.unreadableDetail().contains(QString::number(2 * 1024 * 1024 + 7)))
        << bad.unreadableDetail().toStdString();
    EXPECT_TRUE(recorder->messages.empty());
}

// Text without white space is counted in linear time and bounded memory: a stretch longer than a
// mebibyte counts in pieces cut where a word ends when it can be, else at a character start.
TEST(PlainTextPieces, UnbrokenTextCountsInPiecesOfAMebibyte) {
    Fixtures::Folder folder;
    auto recorder = Fixtures::ReportRecorder::install();
    constexpr std::size_t mebibyte = std::size_t{1} << 20;

    // One word of 60 MiB: sixty pieces.
    EXPECT_EQ(plainTextFileWordCount(folder.write("letters.txt", std::string(60 * mebibyte, 'x'))),
              FileWordCountValue::value(60));

    // Punctuation inside the stretch gives cuts that split no word: the count of the whole.
    std::string dashed;
    for (int i = 0; dashed.size() < 3 * mebibyte; ++i) {
        dashed += "word" + std::to_string(i) + "--\"quoted\"(x)";
    }
    EXPECT_EQ(plainTextFileWordCount(folder.write("dashed.txt", dashed)),
              FileWordCountValue::value(Shared::WordBreakCounter().countUtf8(dashed)));
    std::string sentences; // ideographs with full stops and emoji, no space
    while (sentences.size() < 3 * mebibyte) {
        sentences += "\xE6\x9D\xB1\xE4\xBA\xAC\xE5\xA4\xA7\xE5\xAD\xA6\xE3\x80\x82\xF0\x9F\x99\x82";
    }
    EXPECT_EQ(plainTextFileWordCount(folder.write("sentences.txt", sentences)),
              FileWordCountValue::value(Shared::WordBreakCounter().countUtf8(sentences)));

    // Unbroken ideographs: each piece of at most a mebibyte, cut at a character start, counted by ICU.
    std::string ideographs;
    while (ideographs.size() < 3 * mebibyte) {
        ideographs += "\xE6\x9D\xB1\xE4\xBA\xAC\xE5\xA4\xA7\xE5\xAD\xA6"; // four ideographs
    }
    std::uint64_t expected = 0;
    Shared::WordBreakCounter icu;
    for (std::string_view rest = ideographs; !rest.empty();) {
        const std::size_t piece = rest.size() > mebibyte ? mebibyte - mebibyte % 3 : rest.size();
        expected += icu.countUtf8(rest.substr(0, piece));
        rest.remove_prefix(piece);
    }
    EXPECT_EQ(plainTextFileWordCount(folder.write("ideographs.txt", ideographs)),
              FileWordCountValue::value(expected));
    EXPECT_TRUE(recorder->messages.empty());
}

// The check skips ASCII eight bytes at a time: an ill-formed sequence is found at any place in a block.
TEST(PlainTextFailures, FirstIllFormedByteIsFoundWhereverItIs) {
    for (std::string bad : {"\xff", "\xc3(", "\xed\xa0\x80", "\xe2\x82"}) {
        for (std::size_t at = 0; at < 20; ++at) {
            std::string text = std::string(at, 'a') + "\xc3\xa9" + bad + std::string(20, 'b');
            EXPECT_EQ(Ledgerline::firstInvalidUtf8Offset(text), at + 2) << at;
            text.replace(at + 2, bad.size(), "\xe2\x80\x99");
            EXPECT_EQ(Ledgerline::firstInvalidUtf8Offset(text), std::nullopt) << at;
        }
    }
}

// A foreign-encoded file is the user's, no program fault: unreadable with its reason, nothing reported.
TEST(PlainTextFailures, InvalidUtf8IsUnreadableWithItsReason) {
    Fixtures::Folder folder;
    auto recorder = Fixtures::ReportRecorder::install();
    for (const std::string& bytes :
         {std::string("caf\xE9"), std::string("\xC0\xAF"), std::string("\xED\xA0\x80"),
          std::string("ok \xF4\x90\x80\x80"), std::string("cut \xE2\x82")}) {
        const auto value = plainTextFileWordCount(folder.write("bad.txt", bytes));
        EXPECT_EQ(value, FileWordCountValue::undetermined());
        EXPECT_EQ(value.unreadableReason(), "Penmark can't tell which characters this text file uses.");
        EXPECT_TRUE(value.unreadableDetail().contains("UTF-8")) << value.unreadableDetail().toStdString();
    }
    EXPECT_TRUE(recorder->messages.empty());
}

TEST(PlainTextFailures, FolderFifoMissingAndOversizedFilesAreNeverRead) {
    Fixtures::Folder folder;
    auto recorder = Fixtures::ReportRecorder::install();
    QDir().mkdir(folder.path("notes.txt"));
    const QString fifo = folder.path("x.txt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString big = folder.path("big.txt");
    {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(qint64{65} * 1024 * 1024)); // sparse: costs no disk
    }
    // Work on this thread, which a loaded machine does not stretch.
    const ThreadCpuTimer timer;
    for (const QString& path : {folder.path("notes.txt"), fifo, folder.path("missing.txt"), big}) {
        const auto value = plainTextFileWordCount(path);
        EXPECT_EQ(value, FileWordCountValue::undetermined()) << path.toStdString();
        EXPECT_FALSE(value.unreadableReason().isEmpty()) << path.toStdString();
    }
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_TRUE(recorder->messages.empty());
}

} // namespace

namespace {

struct LegacyCase {
    const char* name;
    std::string bytes;
    std::uint64_t words;
};

class LegacyEncodings : public testing::TestWithParam<LegacyCase> {};

// A file in a legacy encoding that ICU recognises with confidence is counted like its UTF-8 text.
TEST_P(LegacyEncodings, AreDecodedAndCounted) {
    Fixtures::Folder folder;
    auto recorder = Fixtures::ReportRecorder::install();
    const QString path = folder.write("legacy.txt", GetParam().bytes);
    const auto value = plainTextFileWordCount(path);
    EXPECT_EQ(value, FileWordCountValue::value(GetParam().words)) << value.unreadableReason().toStdString();
    EXPECT_EQ(Ledgerline::firstInvalidUtf8Offset(Ledgerline::PlainTextFile(path).text()), std::nullopt);
    EXPECT_TRUE(recorder->messages.empty());
}

std::string repeated(const std::string& sentence, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += sentence;
    }
    return text;
}

// Latin-1: "Le garçon a mangé une crème brûlée à côté de la forêt. " (12 words) eight times
// Windows-1251: "Мы пили чай и читали книгу весь вечер. Потом ..." (three sentences, 30 words) four times
// Shift-JIS: "日本語の文章です。" counted by ICU's dictionary like its UTF-8 text.
INSTANTIATE_TEST_SUITE_P(
    Table, LegacyEncodings,
    testing::Values(
        LegacyCase{
            "latin1",
            repeated("Le gar\xE7on a mang\xE9 une cr\xE8me br\xFBl\xE9\x65 \xE0 c\xF4t\xE9 de la for\xEAt. ",
                     8),
            96},
        LegacyCase{
            "windows1251",
            repeated("\xCC\xFB \xEF\xE8\xEB\xE8 \xF7\xE0\xE9 \xE8 \xF7\xE8\xF2\xE0\xEB\xE8 "
                     "\xEA\xED\xE8\xE3\xF3 \xE2\xE5\xF1\xFC \xE2\xE5\xF7\xE5\xF0. \xCF\xEE\xF2\xEE\xEC "
                     "\xEC\xFB \xE3\xF3\xEB\xFF\xEB\xE8 \xEF\xEE \xE3\xEE\xF0\xEE\xE4\xF3 \xE8 "
                     "\xE3\xEE\xE2\xEE\xF0\xE8\xEB\xE8 \xEE \xF2\xEE\xEC, \xF7\xF2\xEE "
                     "\xE1\xF3\xE4\xE5\xF2 \xE7\xE0\xE2\xF2\xF0\xE0. \xDD\xF2\xEE \xE1\xFB\xEB\xEE "
                     "\xEE\xF7\xE5\xED\xFC \xF5\xEE\xF0\xEE\xF8\xEE, \xE8 \xED\xE8\xEA\xF2\xEE "
                     "\xED\xE5 \xF5\xEE\xF2\xE5\xEB \xE8\xE4\xF2\xE8 \xE4\xEE\xEC\xEE\xE9. ",
                     4),
            120},
        LegacyCase{
            "shiftJis",
            repeated("\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x95\xB6\x8F\xCD\x82\xC5\x82\xB7\x81\x42", 8),
            8 * Shared::WordBreakCounter().countUtf8(
                    "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE6\x96\x87\xE7\xAB\xA0\xE3\x81\xA7"
                    "\xE3\x81\x99\xE3\x80\x82")}),
    [](const auto& test) { return std::string(test.param.name); });

// Bytes no encoding explains, and a lone foreign byte in short text, stay unreadable with the reason.
TEST(LegacyEncodingFailures, UnrecognisedBytesAreUnreadable) {
    Fixtures::Folder folder;
    auto recorder = Fixtures::ReportRecorder::install();
    std::string random(4096, '\0');
    std::uint32_t state = 12345;
    for (auto& byte : random) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 24);
    }
    for (const std::string& bytes : {random, std::string("caf\xE9")}) {
        const auto value = plainTextFileWordCount(folder.write("noise.txt", bytes));
        EXPECT_EQ(value, FileWordCountValue::undetermined());
        EXPECT_EQ(value.unreadableReason(), "Penmark can't tell which characters this text file uses.");
        EXPECT_TRUE(value.unreadableDetail().contains("not valid UTF-8"))
            << value.unreadableDetail().toStdString();
        EXPECT_TRUE(value.unreadableDetail().contains("could not be recognised"))
            << value.unreadableDetail().toStdString();
    }
    EXPECT_TRUE(recorder->messages.empty());
}

} // namespace

namespace {

// A text that is UTF-8 but for a few stray bytes is counted as UTF-8, the bytes as replacement characters,
// wherever they are: within the first 64 KiB, after it (where the detector saw only ASCII before), at
// the end. A text that is not UTF-8 after a long ASCII start is decoded from the encoding of its bytes.
TEST(MostlyUtf8, AFewStrayBytesAreReplacedNotDecodedAsLatin1) {
    Fixtures::Folder folder;
    auto recorder = Fixtures::ReportRecorder::install();
    std::string prose;
    while (prose.size() < std::size_t{80} * 1024) {
        prose += "It\xE2\x80\x99s the writer\xE2\x80\x99s draft, isn\xE2\x80\x99t it? She said "
                 "\xE2\x80\x9Cyes\xE2\x80\x9D. ";
    }
    const std::uint64_t words = Shared::WordBreakCounter().countUtf8(prose);
    for (const std::size_t at : {std::size_t{100}, std::size_t{70} * 1024, prose.size()}) {
        std::string text = prose;
        text.insert(at, "\x92");
        std::string replaced = prose;
        replaced.insert(at, "\xEF\xBF\xBD");
        const auto value = plainTextFileWordCount(folder.write("stray.txt", text));
        EXPECT_EQ(value, FileWordCountValue::value(Shared::WordBreakCounter().countUtf8(replaced)))
            << at << ": " << value.unreadableReason().toStdString();
        EXPECT_LE(value.displayValue(), words + 1) << at;
        EXPECT_EQ(Ledgerline::PlainTextFile(folder.path("stray.txt")).text(), replaced) << at;
    }

    EXPECT_TRUE(recorder->messages.empty());
}

// Prose in the encodings writers' older files are in, made from its UTF-8 text with ICU's converters:
// each is counted like its UTF-8 text, also UTF-16 without a byte order mark (found by its NUL bytes).
struct ProseCase {
    const char* encoding;
    const char* utf8;
};

class LegacyProse : public testing::TestWithParam<ProseCase> {};

std::string encoded(const std::string& utf8, const char* encoding) {
    std::string out(utf8.size() * 4 + 16, '\0');
    UErrorCode status = U_ZERO_ERROR;
    const std::int32_t length =
        ucnv_convert(encoding, "UTF-8", out.data(), static_cast<std::int32_t>(out.size()), utf8.data(),
                     static_cast<std::int32_t>(utf8.size()), &status);
    EXPECT_TRUE(U_SUCCESS(status)) << encoding << ": " << u_errorName(status);
    out.resize(static_cast<std::size_t>(std::max(length, 0)));
    return out;
}

TEST_P(LegacyProse, IsCountedLikeItsUtf8Text) {
    Fixtures::Folder folder;
    auto recorder = Fixtures::ReportRecorder::install();
    const std::string utf8 = GetParam().utf8;
    const std::string bytes = encoded(utf8, GetParam().encoding);
    ASSERT_NE(bytes, utf8);
    const auto value = plainTextFileWordCount(folder.write("prose.txt", bytes));
    EXPECT_EQ(value, FileWordCountValue::value(Shared::WordBreakCounter().countUtf8(utf8)))
        << GetParam().encoding << ": " << value.unreadableReason().toStdString();
    EXPECT_TRUE(recorder->messages.empty());
}

// A paragraph of 0.2 to 1.1 KB in each language.
const char* const russian = "Утром над рекой стоял густой туман, и старый паромщик долго не решался "
                            "отчалить от берега. Он знал эту реку сорок лет, помнил каждую мель и "
                            "каждый омут, но туман всегда делал её чужой. Пассажиров было немного: "
                            "учительница с корзиной яблок, двое рабочих с лесопилки и мальчик, "
                            "который ехал к бабушке на другой берег. Мальчик смотрел на воду и "
                            "пытался угадать, где кончается туман и начинается небо. Учительница "
                            "рассказывала рабочим о новой школе, которую обещали построить к осени, "
                            "а они вежливо кивали и думали о своём. Когда паром наконец тронулся, "
                            "вода тихо зашумела под досками, и берег медленно растворился в белой "
                            "мгле.";
const char* const polish = "Rano nad rzeką wisiała gęsta mgła i stary przewoźnik długo nie mógł "
                           "się zdecydować, czy odbić od brzegu. Znał tę rzekę od czterdziestu "
                           "lat, pamiętał każdą mieliznę i każdy wir, ale mgła zawsze czyniła ją "
                           "obcą. Pasażerów było niewielu: nauczycielka z koszykiem jabłek, dwaj "
                           "robotnicy z tartaku i chłopiec, który jechał do babci na drugi brzeg. "
                           "Chłopiec patrzył na wodę i próbował zgadnąć, gdzie kończy się mgła, a "
                           "zaczyna niebo. Nauczycielka opowiadała robotnikom o nowej szkole, "
                           "którą obiecano zbudować do jesieni, a oni grzecznie kiwali głowami i "
                           "myśleli o swoich sprawach. Kiedy prom wreszcie ruszył, woda cicho "
                           "zaszumiała pod deskami, a brzeg powoli rozpłynął się w białej mgle.";
const char* const french = "Le matin, un brouillard épais couvrait la rivière, et le vieux passeur "
                           "hésita longtemps avant de quitter la rive. Il connaissait cette "
                           "rivière depuis quarante ans, se souvenait de chaque haut-fond et de "
                           "chaque tourbillon, mais le brouillard la rendait toujours étrangère. "
                           "Les passagers étaient peu nombreux : une institutrice avec un panier "
                           "de pommes, deux ouvriers de la scierie et un garçon qui allait chez sa "
                           "grand-mère sur l'autre rive. Le garçon regardait l'eau et essayait de "
                           "deviner où finissait le brouillard et où commençait le ciel. "
                           "L'institutrice parlait aux ouvriers de la nouvelle école qu'on avait "
                           "promis de bâtir avant l'automne, et ils hochaient poliment la tête en "
                           "pensant à leurs affaires.";
const char* const german = "Am Morgen lag dichter Nebel über dem Fluss, und der alte Fährmann "
                           "zögerte lange, bevor er vom Ufer ablegte. Er kannte diesen Fluss seit "
                           "vierzig Jahren, erinnerte sich an jede Untiefe und jeden Strudel, aber "
                           "der Nebel machte ihn immer fremd. Es gab nur wenige Fahrgäste: eine "
                           "Lehrerin mit einem Korb Äpfel, zwei Arbeiter aus dem Sägewerk und "
                           "einen Jungen, der zu seiner Großmutter ans andere Ufer fuhr. Der Junge "
                           "schaute ins Wasser und versuchte zu erraten, wo der Nebel aufhört und "
                           "der Himmel beginnt. Die Lehrerin erzählte den Arbeitern von der neuen "
                           "Schule, die man bis zum Herbst zu bauen versprochen hatte, und sie "
                           "nickten höflich und dachten an ihre eigenen Sorgen.";
const char* const greek = "Το πρωί μια πυκνή ομίχλη σκέπαζε το ποτάμι, και ο γέρος βαρκάρης "
                          "δίστασε πολύ πριν ξεκινήσει από την όχθη. Ήξερε αυτό το ποτάμι σαράντα "
                          "χρόνια, θυμόταν κάθε ρηχό σημείο και κάθε δίνη, αλλά η ομίχλη το έκανε "
                          "πάντα ξένο. Οι επιβάτες ήταν λίγοι: μια δασκάλα με ένα καλάθι μήλα, "
                          "δύο εργάτες από το πριονιστήριο και ένα αγόρι που πήγαινε στη γιαγιά "
                          "του στην απέναντι όχθη.";
const char* const japanese =
    " "
    "朝、川の上には濃い霧が立ちこめていて、年老いた渡し守はなかなか岸を離れる決心がつかなかった。彼はこの川を"
    "四十年も知っていて、浅瀬も渦もすべて覚えていたが、霧はいつも川をよそよそしいものに変えた。乗客は少なかっ"
    "た。りんごの籠を持った女の先生と、製材所の二人の労働者と、向こう岸のおばあさんの家へ行く男の子だけだった"
    "。男の子は水を見つめて、霧がどこで終わり、空がどこから始まるのかを当てようとしていた。先生は新しい学校の"
    "ことを労働者たちに話していたが、彼らは礼儀正しくうなずきながら自分のことを考えていた。";
const char* const chinese =
    " "
    "早晨，河面上笼罩着浓浓的雾，老船夫犹豫了很久才离开岸边。他认识这条河已经四十年了，记得每一处浅滩和每一个"
    "漩涡，可是雾总让河变得陌生。乘客不多：一位提着一篮苹果的女教师，两个锯木厂的工人，还有一个要去对岸外婆家"
    "的男孩。男孩望着水面，想猜出雾在哪里结束，天空从哪里开始。";
const char* const korean = "아침에 강 위에는 짙은 안개가 끼어 있었고, 늙은 뱃사공은 오랫동안 강가를 떠날 "
                           "결심을 하지 못했다. 그는 이 강을 사십 년 "
                           "동안 알았고 모든 여울과 소용돌이를 기억했지만, 안개는 언제나 강을 낯설게 "
                           "만들었다. 승객은 많지 않았다. 사과 바구니를 든 "
                           "여선생님과 제재소의 두 일꾼, 그리고 건너편 할머니 댁에 가는 소년뿐이었다.";

const char* const ukrainian = "Вранці над річкою стояв густий туман, і старий поромник довго не наважувався "
                              "відчалити від берега. Він знав цю річку сорок років, пам'ятав кожну мілину й "
                              "кожен вир, але туман завжди робив її чужою. Є в цьому тумані щось тривожне, "
                              "подумав він. Пасажирів було небагато: учителька з кошиком яблук, двоє "
                              "робітників із лісопилки та хлопчик, який їхав до бабусі на інший берег, де "
                              "вона вже чекала на ґанку. Хлопчик дивився на воду й намагався вгадати, де "
                              "закінчується туман і починається небо.";
const char* const czech =
    "Ráno ležela nad řekou hustá mlha a starý převozník dlouho váhal, než odrazil od "
    "břehu. Znal tuto řeku čtyřicet let, pamatoval si každou mělčinu a každý vír, ale "
    "mlha z ní vždy dělala cizí řeku. Cestujících bylo málo: učitelka s košíkem jablek, "
    "dva dělníci z pily a chlapec, který jel k babičce na druhý břeh. Chlapec se díval "
    "do vody a snažil se uhodnout, kde končí mlha a kde začíná nebe.";

// Close encodings of one script: Ukrainian in KOI8-U (its "і" a box-drawing sign in KOI8-R, for which
// ICU takes it) and in Windows-1251, Czech in cp1250 and ISO-8859-2, each from its first sentence on. A
// piece is counted like its UTF-8 text or refused, never given another count; from 200 bytes on it is
// counted.
TEST(CloseEncodings, AreToldApartByTheTextTheyDecodeTo) {
    Fixtures::Folder folder;
    auto recorder = Fixtures::ReportRecorder::install();
    const std::pair<const char*, const char*> cases[] = {
        {"KOI8-U", ukrainian}, {"windows-1251", ukrainian}, {"windows-1250", czech}, {"ISO-8859-2", czech}};
    for (const auto& [encoding, prose] : cases) {
        const std::string text = prose;
        for (std::size_t end = text.find(' ', 100); end != std::string::npos;
             end = text.find(' ', end + 90)) {
            const std::string piece = text.substr(0, end);
            const auto expected = Shared::WordBreakCounter().countUtf8(piece);
            const auto value = plainTextFileWordCount(folder.write("piece.txt", encoded(piece, encoding)));
            const std::size_t bytes = encoded(piece, encoding).size();
            if (bytes >= 200 || value.hasValue()) {
                EXPECT_EQ(value, FileWordCountValue::value(expected))
                    << encoding << ", " << bytes << " bytes: " << value.displayValue() << " for " << expected
                    << " " << value.unreadableDetail().toStdString();
            }
        }
    }
    EXPECT_TRUE(recorder->messages.empty());
}

// A UTF-8 text into which a paragraph from a Latin-1 file was pasted: the paragraph is read as Latin-1,
// the rest stays UTF-8 (read whole as cp1252, its curly quotes became letters and signs that split words).
TEST(MixedEncodings, APastedLatin1ParagraphIsReadAsLatin1AndTheRestAsUtf8) {
    Fixtures::Folder folder;
    auto recorder = Fixtures::ReportRecorder::install();
    const std::string english = "It\xE2\x80\x99s the writer\xE2\x80\x99s draft, isn\xE2\x80\x99t it? "
                                "She said \xE2\x80\x9Cyes\xE2\x80\x9D, then \xE2\x80\x9Cno\xE2\x80\x9D.\n";
    const std::string text = english + encoded(std::string(french) + "\n", "ISO-8859-1") + english;
    const auto value = plainTextFileWordCount(folder.write("mixed.txt", text));
    EXPECT_EQ(value, FileWordCountValue::value(
                         Shared::WordBreakCounter().countUtf8(english + french + "\n" + english)))
        << value.unreadableDetail().toStdString();
    EXPECT_TRUE(recorder->messages.empty());
}

// A byte order mark names UTF-16 however short the text.
TEST(ShortUtf16, WithAByteOrderMarkIsCounted) {
    Fixtures::Folder folder;
    for (const char* encoding : {"UTF-16LE", "UTF-16BE"}) {
        const std::string bytes = encoded("\xEF\xBB\xBFtwo words", encoding);
        ASSERT_LT(bytes.size(), 64u);
        EXPECT_EQ(plainTextFileWordCount(folder.write("short.txt", bytes)), FileWordCountValue::value(2))
            << encoding;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, LegacyProse,
                         testing::Values(ProseCase{"windows-1251", russian}, ProseCase{"KOI8-R", russian},
                                         ProseCase{"ISO-8859-5", russian}, ProseCase{"windows-1250", polish},
                                         ProseCase{"ISO-8859-2", polish}, ProseCase{"ISO-8859-1", french},
                                         ProseCase{"windows-1252", german}, ProseCase{"ISO-8859-7", greek},
                                         ProseCase{"Shift_JIS", japanese}, ProseCase{"EUC-JP", japanese},
                                         ProseCase{"GB18030", chinese}, ProseCase{"EUC-KR", korean},
                                         ProseCase{"KOI8-U", ukrainian}, ProseCase{"windows-1251", ukrainian},
                                         ProseCase{"windows-1250", czech}, ProseCase{"ISO-8859-2", czech},
                                         ProseCase{"UTF-16LE", russian}, ProseCase{"UTF-16BE", german}),
                         [](const auto& test) {
                             std::string name = test.param.encoding;
                             std::erase_if(
                                 name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                             return name + "_" + std::to_string(test.index);
                         });

// 100 KiB of English, then a Russian paragraph in Windows-1251: the detector judges the Russian lines,
// not the English pages before them.
TEST(LegacyProseAfterAscii, IsDecodedFromTheEncodingOfItsOwnBytes) {
    Fixtures::Folder folder;
    auto recorder = Fixtures::ReportRecorder::install();
    std::string ascii;
    while (ascii.size() < std::size_t{100} * 1024) {
        ascii += "The ferry waited for the fog to lift.\n";
    }
    const auto value =
        plainTextFileWordCount(folder.write("letters.txt", ascii + encoded(russian, "windows-1251")));
    EXPECT_EQ(value, FileWordCountValue::value(Shared::WordBreakCounter().countUtf8(ascii + russian)))
        << value.unreadableReason().toStdString();
    EXPECT_TRUE(recorder->messages.empty());
}

// Random bytes stay unreadable at every length, also where ICU rates them highly (a few bytes as Latin-1,
// long runs of high bytes as GB18030); so do bytes full of NULs in no UTF-16 pattern.
TEST(LegacyEncodingFailures, RandomBytesOfAnyLengthStayUnreadable) {
    Fixtures::Folder folder;
    auto recorder = Fixtures::ReportRecorder::install();
    std::uint32_t state = 2024;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<unsigned char>(state >> 24);
    };
    for (const std::size_t size : {4, 8, 16, 32, 64, 128, 256, 512, 1024, 4096, 16384, 65536}) {
        for (int seed = 0; seed < 20; ++seed) {
            for (const unsigned char high : {0x00, 0x80}) {
                std::string bytes(size, '\0');
                for (auto& byte : bytes) {
                    byte = static_cast<char>(next() | high);
                }
                if (!Ledgerline::firstInvalidUtf8Offset(bytes)) {
                    continue; // a few bytes may happen to be UTF-8
                }
                const auto value = plainTextFileWordCount(folder.write("noise.txt", bytes));
                EXPECT_EQ(value, FileWordCountValue::undetermined()) << size << " bytes, seed " << seed;
            }
        }
    }
    std::string scattered;
    for (int i = 0; i < 1000; ++i) {
        scattered += i % 3 == 0 ? std::string(1, '\0') : "ab";
    }
    const auto value = plainTextFileWordCount(folder.write("binary.txt", scattered));
    EXPECT_EQ(value, FileWordCountValue::undetermined());
    EXPECT_EQ(value.unreadableReason(), "This file holds binary data, not text.");
    EXPECT_TRUE(value.unreadableDetail().contains("NUL")) << value.unreadableDetail().toStdString();
    // Japanese in UTF-16 without a byte order mark has too few NULs to show (no spaces): it stays
    // unreadable rather than counted as bytes.
    EXPECT_EQ(plainTextFileWordCount(folder.write("japanese.txt", encoded(japanese, "UTF-16LE"))),
              FileWordCountValue::undetermined());
    EXPECT_TRUE(recorder->messages.empty());
}

} // namespace
