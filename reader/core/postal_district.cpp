/*
 * Maps three-digit Taiwanese postal codes to county and district names and expands the one-letter
 * abbreviations of addresses. The district rows are packed at compile time into two tables that
 * share one index, PostalCodes for the search and PostalNames for the text. A caller gets an index
 * from FindPostalCode and passes it to DistrictName, which unpacks the entry by looking up further
 * entries of the same name table. ExpandAddress is independent of these tables and works on UTF-8
 * bytes.
 */
#include "reader/core/postal_district.h"

#include <algorithm>
#include <cstring>

namespace reader {
namespace {

// Suffix entries of PostalNames (first unit only).
enum Suffix : std::uint8_t { kNoSuffix = 0, kXiang = 1, kZhen = 2, kShi = 3, kQu = 4, kShan = 5, kMen = 6, kLi = 7 };

// Position of the first county in kNamesBeforeDistricts, after the blank entry, the seven suffixes
// and the three island name parts. The county numbers in kDistricts are positions in that list, so
// inserting an entry there shifts them.
constexpr int kFirstCountyIndex = 11;
// Counties fill the indices 11 to 37.
constexpr int kCountyCount = 27;
// The lowest key is 11 + 5 = 16, which leaves key 0 free to mark the islands; the highest, 37 + 5
// = 42, fits the low byte.
constexpr std::uint8_t kCountyKeyOffset = 5;  // a district's K is its county entry index + 5
// The South China Sea islands have no county entry: their name joins the parts at 8 and 9 or 10.
constexpr std::uint8_t kSouthChinaSeaIslands = 0;
// The second part comes from the row itself, 9 for code 817 and 10 for code 819.
constexpr std::uint8_t kSouthChinaSeaFirstPart = 8;

// clang-format off
constexpr std::array<PostalNameEntry, kFirstDistrictIndex> kNamesBeforeDistricts{{
    {0, 0, 0},
    {u'鄉', 0, 0}, {u'鎮', 0, 0}, {u'市', 0, 0}, {u'區', 0, 0}, {u'山', 0, 0}, {u'門', 0, 0}, {u'里', 0, 0},
    {u'南', u'海', u'諸'}, {u'島', u'東', u'沙'}, {u'島', u'南', u'沙'},
    {u'基', u'隆', u'市'}, {u'台', u'北', u'市'}, {u'台', u'北', u'縣'}, {u'桃', u'園', u'縣'},
    {u'新', u'竹', u'市'}, {u'新', u'竹', u'縣'}, {u'苗', u'栗', u'縣'}, {u'台', u'中', u'市'},
    {u'台', u'中', u'縣'}, {u'彰', u'化', u'縣'}, {u'南', u'投', u'縣'}, {u'雲', u'林', u'縣'},
    {u'嘉', u'義', u'市'}, {u'嘉', u'義', u'縣'}, {u'台', u'南', u'市'}, {u'台', u'南', u'縣'},
    {u'高', u'雄', u'市'}, {u'高', u'雄', u'縣'}, {u'屏', u'東', u'縣'}, {u'台', u'東', u'縣'},
    {u'花', u'蓮', u'縣'}, {u'宜', u'蘭', u'縣'}, {u'澎', u'湖', u'縣'}, {u'金', u'門', u'縣'},
    {u'連', u'江', u'縣'}, {u'南', u'海', u'島'}, {u'釣', u'魚', u'台'},
}};
// clang-format on

// One postal code: its county entry (or kSouthChinaSeaIslands), the district's characters
// without the suffix, and the suffix entry (for the islands: the second name part).
struct DistrictRow {
  // Rows must stay in strictly ascending order of this code, because it is searched by bisection.
  std::uint16_t code;
  // Index into the name table, for example 12 for 台北市.
  std::uint8_t county;
  // Two characters and the literal's terminator. A shorter name leaves zeros, which end the
  // copying early; codes 300 and 600 have no district and show the county alone.
  char16_t district[3];
  // Besides the usual district kinds this can be the third character of a name: code 605 stores 阿里
  // with kShan to give 阿里山.
  std::uint8_t suffixOrSecondPart;
};

// clang-format off
constexpr DistrictRow kDistricts[] = {
    {100, 12, u"中正", kQu},
    {103, 12, u"大同", kQu},
    {104, 12, u"中山", kQu},
    {105, 12, u"松山", kQu},
    {106, 12, u"大安", kQu},
    {108, 12, u"萬華", kQu},
    {110, 12, u"信義", kQu},
    {111, 12, u"士林", kQu},
    {112, 12, u"北投", kQu},
    {114, 12, u"內湖", kQu},
    {115, 12, u"南港", kQu},
    {116, 12, u"文山", kQu},
    {200, 11, u"仁愛", kQu},
    {201, 11, u"信義", kQu},
    {202, 11, u"中正", kQu},
    {203, 11, u"中山", kQu},
    {204, 11, u"安樂", kQu},
    {205, 11, u"暖暖", kQu},
    {206, 11, u"七堵", kQu},
    {207, 13, u"萬里", kXiang},
    {208, 13, u"金山", kXiang},
    {209, 35, u"南竿", kXiang},
    {210, 35, u"北竿", kXiang},
    {211, 35, u"莒光", kXiang},
    {212, 35, u"東引", kXiang},
    {220, 13, u"板橋", kShi},
    {221, 13, u"汐止", kShi},
    {222, 13, u"深坑", kXiang},
    {223, 13, u"石碇", kXiang},
    {224, 13, u"瑞芳", kZhen},
    {226, 13, u"平溪", kXiang},
    {227, 13, u"雙溪", kXiang},
    {228, 13, u"貢寮", kXiang},
    {231, 13, u"新店", kShi},
    {232, 13, u"坪林", kXiang},
    {233, 13, u"烏來", kXiang},
    {234, 13, u"永和", kShi},
    {235, 13, u"中和", kShi},
    {236, 13, u"土城", kShi},
    {237, 13, u"三峽", kZhen},
    {238, 13, u"樹林", kShi},
    {239, 13, u"鶯歌", kZhen},
    {241, 13, u"三重", kShi},
    {242, 13, u"新莊", kShi},
    {243, 13, u"泰山", kXiang},
    {244, 13, u"林口", kXiang},
    {247, 13, u"蘆洲", kShi},
    {248, 13, u"五股", kXiang},
    {249, 13, u"八里", kXiang},
    {251, 13, u"淡水", kZhen},
    {252, 13, u"三芝", kXiang},
    {253, 13, u"石門", kXiang},
    {260, 32, u"宜蘭", kShi},
    {261, 32, u"頭城", kZhen},
    {262, 32, u"礁溪", kXiang},
    {263, 32, u"壯圍", kXiang},
    {264, 32, u"員山", kXiang},
    {265, 32, u"羅東", kZhen},
    {266, 32, u"三星", kXiang},
    {267, 32, u"大同", kXiang},
    {268, 32, u"五結", kXiang},
    {269, 32, u"冬山", kXiang},
    {270, 32, u"蘇澳", kZhen},
    {272, 32, u"南澳", kXiang},
    {290, 37, u"列嶼", kNoSuffix},
    {300, 15, u"", kNoSuffix},
    {302, 16, u"竹北", kShi},
    {303, 16, u"湖口", kXiang},
    {304, 16, u"新豐", kXiang},
    {305, 16, u"新埔", kZhen},
    {306, 16, u"關西", kZhen},
    {307, 16, u"芎林", kXiang},
    {308, 16, u"寶山", kXiang},
    {310, 16, u"竹東", kZhen},
    {311, 16, u"五峰", kXiang},
    {312, 16, u"橫山", kXiang},
    {313, 16, u"尖石", kXiang},
    {314, 16, u"北埔", kXiang},
    {315, 16, u"峨眉", kXiang},
    {320, 14, u"中壢", kShi},
    {324, 14, u"平鎮", kShi},
    {325, 14, u"龍潭", kXiang},
    {326, 14, u"楊梅", kZhen},
    {327, 14, u"新屋", kXiang},
    {328, 14, u"觀音", kXiang},
    {330, 14, u"桃園", kShi},
    {333, 14, u"龜山", kXiang},
    {334, 14, u"八德", kShi},
    {335, 14, u"大溪", kZhen},
    {336, 14, u"復興", kXiang},
    {337, 14, u"大園", kXiang},
    {338, 14, u"蘆竹", kXiang},
    {350, 17, u"竹南", kZhen},
    {351, 17, u"頭份", kZhen},
    {352, 17, u"三灣", kXiang},
    {353, 17, u"南庄", kXiang},
    {354, 17, u"獅潭", kXiang},
    {356, 17, u"後龍", kZhen},
    {357, 17, u"通霄", kZhen},
    {358, 17, u"苑裡", kZhen},
    {360, 17, u"苗栗", kShi},
    {361, 17, u"造橋", kXiang},
    {362, 17, u"頭屋", kXiang},
    {363, 17, u"公館", kXiang},
    {364, 17, u"大湖", kXiang},
    {365, 17, u"泰安", kXiang},
    {366, 17, u"銅鑼", kXiang},
    {367, 17, u"三義", kXiang},
    {368, 17, u"西湖", kXiang},
    {369, 17, u"卓蘭", kZhen},
    {400, 18, u"中", kQu},
    {401, 18, u"東", kQu},
    {402, 18, u"南", kQu},
    {403, 18, u"西", kQu},
    {404, 18, u"北", kQu},
    {406, 18, u"北屯", kQu},
    {407, 18, u"西屯", kQu},
    {408, 18, u"南屯", kQu},
    {411, 19, u"太平", kShi},
    {412, 19, u"大里", kShi},
    {413, 19, u"霧峰", kXiang},
    {414, 19, u"烏日", kXiang},
    {420, 19, u"豐原", kShi},
    {421, 19, u"后里", kXiang},
    {422, 19, u"石岡", kXiang},
    {423, 19, u"東勢", kZhen},
    {424, 19, u"和平", kXiang},
    {426, 19, u"新社", kXiang},
    {427, 19, u"潭子", kXiang},
    {428, 19, u"大雅", kXiang},
    {429, 19, u"神岡", kXiang},
    {432, 19, u"大肚", kXiang},
    {433, 19, u"沙鹿", kZhen},
    {434, 19, u"龍井", kXiang},
    {435, 19, u"梧棲", kZhen},
    {436, 19, u"清水", kZhen},
    {437, 19, u"大甲", kZhen},
    {438, 19, u"外埔", kXiang},
    {439, 19, u"大安", kXiang},
    {500, 20, u"彰化", kShi},
    {502, 20, u"芬園", kXiang},
    {503, 20, u"花壇", kXiang},
    {504, 20, u"秀水", kXiang},
    {505, 20, u"鹿港", kZhen},
    {506, 20, u"福興", kXiang},
    {507, 20, u"線西", kXiang},
    {508, 20, u"和美", kZhen},
    {509, 20, u"伸港", kXiang},
    {510, 20, u"員林", kZhen},
    {511, 20, u"社頭", kXiang},
    {512, 20, u"永靖", kXiang},
    {513, 20, u"埔心", kXiang},
    {514, 20, u"溪湖", kZhen},
    {515, 20, u"大村", kXiang},
    {516, 20, u"埔鹽", kXiang},
    {520, 20, u"田中", kZhen},
    {521, 20, u"北斗", kZhen},
    {522, 20, u"田尾", kXiang},
    {523, 20, u"埤頭", kXiang},
    {524, 20, u"溪州", kXiang},
    {525, 20, u"竹塘", kXiang},
    {526, 20, u"二林", kZhen},
    {527, 20, u"大城", kXiang},
    {528, 20, u"芳苑", kXiang},
    {530, 20, u"二水", kXiang},
    {540, 21, u"南投", kShi},
    {541, 21, u"中寮", kXiang},
    {542, 21, u"草屯", kZhen},
    {544, 21, u"國姓", kXiang},
    {545, 21, u"埔里", kZhen},
    {546, 21, u"仁愛", kXiang},
    {551, 21, u"名間", kXiang},
    {552, 21, u"集集", kZhen},
    {553, 21, u"水里", kXiang},
    {555, 21, u"魚池", kXiang},
    {556, 21, u"信義", kXiang},
    {557, 21, u"竹山", kZhen},
    {558, 21, u"鹿谷", kXiang},
    {600, 23, u"", kNoSuffix},
    {602, 24, u"番路", kXiang},
    {603, 24, u"梅山", kXiang},
    {604, 24, u"竹崎", kXiang},
    {605, 24, u"阿里", kShan},
    {606, 24, u"中埔", kXiang},
    {607, 24, u"大埔", kXiang},
    {608, 24, u"水上", kXiang},
    {611, 24, u"鹿草", kXiang},
    {612, 24, u"太保", kShi},
    {613, 24, u"朴子", kShi},
    {614, 24, u"東石", kXiang},
    {615, 24, u"六腳", kXiang},
    {616, 24, u"新港", kXiang},
    {621, 24, u"民雄", kXiang},
    {622, 24, u"大林", kZhen},
    {623, 24, u"溪口", kXiang},
    {624, 24, u"義竹", kXiang},
    {625, 24, u"布袋", kZhen},
    {630, 22, u"斗南", kZhen},
    {631, 22, u"大埤", kXiang},
    {632, 22, u"虎尾", kZhen},
    {633, 22, u"土庫", kZhen},
    {634, 22, u"褒忠", kXiang},
    {635, 22, u"東勢", kXiang},
    {636, 22, u"台西", kXiang},
    {637, 22, u"崙背", kXiang},
    {638, 22, u"麥寮", kXiang},
    {640, 22, u"斗六", kShi},
    {643, 22, u"林內", kXiang},
    {646, 22, u"古坑", kXiang},
    {647, 22, u"莿桐", kXiang},
    {648, 22, u"西螺", kZhen},
    {649, 22, u"二崙", kXiang},
    {651, 22, u"北港", kZhen},
    {652, 22, u"水林", kXiang},
    {653, 22, u"口湖", kXiang},
    {654, 22, u"四湖", kXiang},
    {655, 22, u"元長", kXiang},
    {700, 25, u"中西", kQu},
    {701, 25, u"東", kQu},
    {702, 25, u"南", kQu},
    {704, 25, u"北", kQu},
    {708, 25, u"安平", kQu},
    {709, 25, u"安南", kQu},
    {710, 26, u"永康", kShi},
    {711, 26, u"歸仁", kXiang},
    {712, 26, u"新化", kZhen},
    {713, 26, u"左鎮", kXiang},
    {714, 26, u"玉井", kXiang},
    {715, 26, u"楠西", kXiang},
    {716, 26, u"南化", kXiang},
    {717, 26, u"仁德", kXiang},
    {718, 26, u"關廟", kXiang},
    {719, 26, u"龍崎", kXiang},
    {720, 26, u"官田", kXiang},
    {721, 26, u"麻豆", kZhen},
    {722, 26, u"佳里", kZhen},
    {723, 26, u"西港", kXiang},
    {724, 26, u"七股", kXiang},
    {725, 26, u"將軍", kXiang},
    {726, 26, u"學甲", kZhen},
    {727, 26, u"北門", kXiang},
    {730, 26, u"新營", kShi},
    {731, 26, u"後壁", kXiang},
    {732, 26, u"白河", kZhen},
    {733, 26, u"東山", kXiang},
    {734, 26, u"六甲", kXiang},
    {735, 26, u"下營", kXiang},
    {736, 26, u"柳營", kXiang},
    {737, 26, u"鹽水", kZhen},
    {741, 26, u"善化", kZhen},
    {742, 26, u"大內", kXiang},
    {743, 26, u"山上", kXiang},
    {744, 26, u"新市", kXiang},
    {745, 26, u"安定", kXiang},
    {800, 27, u"新興", kQu},
    {801, 27, u"前金", kQu},
    {802, 27, u"苓雅", kQu},
    {803, 27, u"鹽埕", kQu},
    {804, 27, u"鼓山", kQu},
    {805, 27, u"旗津", kQu},
    {806, 27, u"前鎮", kQu},
    {807, 27, u"三民", kQu},
    {811, 27, u"楠梓", kQu},
    {812, 27, u"小港", kQu},
    {813, 27, u"左營", kQu},
    {814, 28, u"仁武", kXiang},
    {815, 28, u"大社", kXiang},
    {817, kSouthChinaSeaIslands, u"", 9},
    {819, kSouthChinaSeaIslands, u"", 10},
    {820, 28, u"岡山", kZhen},
    {821, 28, u"路竹", kXiang},
    {822, 28, u"阿蓮", kXiang},
    {823, 28, u"田寮", kXiang},
    {824, 28, u"燕巢", kXiang},
    {825, 28, u"橋頭", kXiang},
    {826, 28, u"梓官", kXiang},
    {827, 28, u"彌陀", kXiang},
    {828, 28, u"永安", kXiang},
    {829, 28, u"湖內", kXiang},
    {830, 28, u"鳳山", kShi},
    {831, 28, u"大寮", kXiang},
    {832, 28, u"林園", kXiang},
    {833, 28, u"鳥松", kXiang},
    {840, 28, u"大樹", kXiang},
    {842, 28, u"旗山", kZhen},
    {843, 28, u"美濃", kZhen},
    {844, 28, u"六龜", kXiang},
    {845, 28, u"內門", kXiang},
    {846, 28, u"杉林", kXiang},
    {847, 28, u"甲仙", kXiang},
    {848, 28, u"桃源", kXiang},
    {849, 28, u"三民", kXiang},
    {851, 28, u"茂林", kXiang},
    {852, 28, u"茄萣", kXiang},
    {880, 33, u"馬公", kShi},
    {881, 33, u"西嶼", kXiang},
    {882, 33, u"望安", kXiang},
    {883, 33, u"七美", kXiang},
    {884, 33, u"白沙", kXiang},
    {885, 33, u"湖西", kXiang},
    {890, 34, u"金沙", kZhen},
    {891, 34, u"金湖", kZhen},
    {892, 34, u"金寧", kXiang},
    {893, 34, u"金城", kZhen},
    {894, 34, u"烈嶼", kXiang},
    {896, 34, u"烏坵", kXiang},
    {900, 29, u"屏東", kShi},
    {901, 29, u"三地", kMen},
    {902, 29, u"霧台", kXiang},
    {903, 29, u"瑪家", kXiang},
    {904, 29, u"九如", kXiang},
    {905, 29, u"里港", kXiang},
    {906, 29, u"高樹", kXiang},
    {907, 29, u"鹽埔", kXiang},
    {908, 29, u"長治", kXiang},
    {909, 29, u"麟洛", kXiang},
    {911, 29, u"竹田", kXiang},
    {912, 29, u"內埔", kXiang},
    {913, 29, u"萬丹", kXiang},
    {920, 29, u"潮州", kZhen},
    {921, 29, u"泰武", kXiang},
    {922, 29, u"來義", kXiang},
    {923, 29, u"萬巒", kXiang},
    {924, 29, u"崁頂", kXiang},
    {925, 29, u"新埤", kXiang},
    {926, 29, u"南州", kXiang},
    {927, 29, u"林邊", kXiang},
    {928, 29, u"東港", kZhen},
    {929, 29, u"琉球", kXiang},
    {931, 29, u"佳冬", kXiang},
    {932, 29, u"新園", kXiang},
    {940, 29, u"枋寮", kXiang},
    {941, 29, u"枋山", kXiang},
    {942, 29, u"春日", kXiang},
    {943, 29, u"獅子", kXiang},
    {944, 29, u"車城", kXiang},
    {945, 29, u"牡丹", kXiang},
    {946, 29, u"恆春", kZhen},
    {947, 29, u"滿洲", kXiang},
    {950, 30, u"台東", kShi},
    {951, 30, u"綠島", kXiang},
    {952, 30, u"蘭嶼", kXiang},
    {953, 30, u"延平", kXiang},
    {954, 30, u"卑南", kXiang},
    {955, 30, u"鹿野", kXiang},
    {956, 30, u"關山", kZhen},
    {957, 30, u"海端", kXiang},
    {958, 30, u"池上", kXiang},
    {959, 30, u"東河", kXiang},
    {961, 30, u"成功", kZhen},
    {962, 30, u"長濱", kXiang},
    {963, 30, u"太麻", kLi},
    {964, 30, u"金峰", kXiang},
    {965, 30, u"大武", kXiang},
    {966, 30, u"達仁", kXiang},
    {970, 31, u"花蓮", kShi},
    {971, 31, u"新城", kXiang},
    {972, 31, u"秀林", kXiang},
    {973, 31, u"吉安", kXiang},
    {974, 31, u"壽豐", kXiang},
    {975, 31, u"鳳林", kZhen},
    {976, 31, u"光復", kXiang},
    {977, 31, u"豐濱", kXiang},
    {978, 31, u"瑞穗", kXiang},
    {979, 31, u"萬榮", kXiang},
    {981, 31, u"玉里", kZhen},
    {982, 31, u"卓溪", kXiang},
    {983, 31, u"富里", kXiang},
};
// clang-format on
static_assert(std::size(kDistricts) == kLastDistrictIndex - kFirstDistrictIndex + 1);

// Packs a row into three units. Code 100 has county 12 and suffix 4, so the first unit is 17 | 4
// << 8 = 0x0411, followed by 中 and 正. DecodeDistrictEntry reverses this, so the two must change
// together.
constexpr PostalNameEntry EncodeDistrict(const DistrictRow& row) {
  if (row.county == kSouthChinaSeaIslands) {
    // Leaves the low byte 0 as the islands' mark. Code 817 becomes 0x0800, 0x0900, 0: name part 8,
    // then name part 9.
    return {static_cast<std::uint16_t>(kSouthChinaSeaFirstPart << 8),
            static_cast<std::uint16_t>(row.suffixOrSecondPart << 8), 0};
  }
  // The largest possible value here is 0x072A, below the 0x1000 from which the decoder takes an
  // entry as plain text.
  return {static_cast<std::uint16_t>((row.county + kCountyKeyOffset) | (row.suffixOrSecondPart << 8)), row.district[0],
          row.district[1]};
}

// Indices not filled below stay 0, among them the suffixes and name parts before the counties.
constexpr std::array<std::uint16_t, kPostalCodeCount> BuildCodes() {
  std::array<std::uint16_t, kPostalCodeCount> codes{};
  // Counties get the codes 1 to 27, below the lowest district code of 100, so counties and
  // districts together still ascend.
  for (int i = 0; i < kCountyCount; ++i) codes[kFirstCountyIndex + i] = static_cast<std::uint16_t>(i + 1);
  for (std::size_t i = 0; i < std::size(kDistricts); ++i) codes[kFirstDistrictIndex + i] = kDistricts[i].code;
  return codes;
}

// Must place entries at the same indices as BuildCodes, since a position found among the codes is
// used to read the names.
constexpr std::array<PostalNameEntry, kPostalNameCount> BuildNames() {
  std::array<PostalNameEntry, kPostalNameCount> names{};
  for (std::size_t i = 0; i < kNamesBeforeDistricts.size(); ++i) names[i] = kNamesBeforeDistricts[i];
  for (std::size_t i = 0; i < std::size(kDistricts); ++i)
    names[kFirstDistrictIndex + i] = EncodeDistrict(kDistricts[i]);
  return names;
}

// Checked at compile time, so a misplaced row stops the build instead of making lookups miss.
constexpr bool AscendingCodes() {
  for (std::size_t i = 1; i < std::size(kDistricts); ++i) {
    // Equal neighbours fail too, which rules out duplicate codes.
    if (kDistricts[i - 1].code >= kDistricts[i].code) return false;
  }
  // Pins the first and last rows, so a row added outside 100 to 983 needs this line changed as
  // well.
  return kDistricts[0].code == 100 && kDistricts[std::size(kDistricts) - 1].code == 983;
}
static_assert(AscendingCodes(), "the binary search needs the codes in ascending order");

// Appends the units of `units` up to the first 0 (at most `limit`), keeping room for the terminator.
void AppendUnits(std::span<char16_t, 8> destination, std::size_t& length, const std::uint16_t* units,
                 std::size_t limit) {
  // Stops at a zero unit, at the limit or with seven units written, whichever comes first; the
  // eighth place is for the terminator.
  for (std::size_t i = 0; i < limit && units[i] != 0 && length + 1 < destination.size(); ++i) {
    destination[length++] = static_cast<char16_t>(units[i]);
  }
}

// The abbreviations' replacements, three UTF-8 bytes per letter in the order S R L H E F M B;
// B takes six bytes, the last letter's character and the one after it.
constexpr std::string_view kReplacements = "段巷弄號之樓室地下";
// The position of a letter here is the position of its character in kReplacements, so both strings
// must keep the same order. B has to stay last because its text is two characters long.
constexpr std::string_view kLetters = "SRLHEFMB";
// Holds for the characters used above and turns a letter's position into a byte offset.
constexpr std::size_t kUtf8BytesPerCharacter = 3;

}  // namespace

// Built by a constexpr function, so the table is ready before code that runs during start-up.
const std::array<std::uint16_t, kPostalCodeCount> PostalCodes = BuildCodes();
// Holds plain names and packed districts side by side; the size of the first unit tells them
// apart.
const std::array<PostalNameEntry, kPostalNameCount> PostalNames = BuildNames();

// Returns an index into both tables, or -1. Code 103 gives the index after that of 100, while 101
// is not in the table: the search stops at 103 and the comparison fails.
int FindPostalCode(int code) {
  // The searched range also holds the county codes 1 to 27; without this test, 12 would be found
  // as a county.
  if (code < 100) return -1;
  const auto first = PostalCodes.begin() + kFirstCountyIndex;
  // One past the last district, as the end of the range.
  const auto last = PostalCodes.begin() + kLastDistrictIndex + 1;
  const auto found = std::lower_bound(first, last, code);
  // The end must be tested first: a code above 983 leaves found at last, which must not be read.
  return found != last && *found == code ? static_cast<int>(found - PostalCodes.begin()) : -1;
}

// Rebuilds a name from a plain or packed entry. Packed 0x0411, 中, 正 gives county 17 - 5 = 12, then
// the two characters, then suffix 4: 台北市中正區. The longest result is six units and the terminator,
// which fits the eight.
void DecodeDistrictEntry(const PostalNameEntry& entry, std::span<char16_t, 8> destination) {
  std::size_t length = 0;
  // Plain names begin with a Chinese character, well above 0x1000.
  if (entry[0] >= 0x1000) {
    AppendUnits(destination, length, entry.data(), 3);
  } else {
    const unsigned key = entry[0] & 0xFFu;
    // Four bits are enough for the suffixes 0 to 7 and the island part 8.
    const unsigned suffix = (entry[0] >> 8) & 0xFu;
    if (key != 0) {
      // A key below 5 wraps to a huge unsigned number, which the range test on the next line
      // rejects.
      const unsigned county = key - kCountyKeyOffset;
      if (county < kPostalNameCount) AppendUnits(destination, length, PostalNames[county].data(), 3);
      AppendUnits(destination, length, entry.data() + 1, 2);
      // Suffix 0 adds nothing, as for code 290, whose name ends with its two characters.
      if (suffix >= 1 && suffix <= 7) AppendUnits(destination, length, PostalNames[suffix].data(), 1);
    } else {
      // With key 0 these bits name an island part: 8 gives 南海諸, and the second part 9 completes it
      // to 南海諸島東沙. The blank entry comes this way too and yields an empty string.
      AppendUnits(destination, length, PostalNames[suffix].data(), 3);
      AppendUnits(destination, length, PostalNames[(entry[1] >> 8) & 0xFu].data(), 3);
    }
  }
  // AppendUnits never lets length exceed 7, so this index is in range.
  destination[length] = 0;
}

void DistrictName(int index, std::span<char16_t, 8> destination) {
  // An index outside the districts, including the -1 of a failed search, leaves the destination
  // untouched, so the caller has to initialise it.
  if (index < kFirstDistrictIndex || index > kLastDistrictIndex) return;
  DecodeDistrictEntry(PostalNames[static_cast<std::size_t>(index)], destination);
}

// Copies bytes through and replaces the abbreviation letters wherever they stand: "12H3F" becomes
// 12號3樓, 9 bytes. No terminator is written; the returned length marks the end.
std::size_t ExpandAddress(std::string_view address, std::span<char> output) {
  std::size_t length = 0;
  const auto put = [&](std::string_view bytes) {
    // Limits the copy to the remaining room, so length cannot pass the size of the output; what
    // does not fit is dropped.
    const std::size_t n = std::min(bytes.size(), output.size() - length);
    std::memcpy(output.data() + length, bytes.data(), n);
    length += n;
  };
  for (const char byte : address) {
    // Only these capitals match. Lower-case letters and the bytes of UTF-8 characters outside
    // ASCII are copied as they are.
    const std::size_t letter = kLetters.find(byte);
    if (letter == std::string_view::npos) {
      put(std::string_view(&byte, 1));
      continue;
    }
    const std::size_t count = byte == 'B' ? 2 * kUtf8BytesPerCharacter : kUtf8BytesPerCharacter;
    // For F, at position 5, the text starts at byte 15. For B, at position 7, six bytes from 21
    // give 地下.
    put(kReplacements.substr(letter * kUtf8BytesPerCharacter, count));
  }
  return length;
}

}  // namespace reader
