#include "base/files/file.h"
#include "base/json/json.h"
#include "model/process.h"
#include "platform/linux/http/es256.h"
#include "providers/weatherkit/apple_weather_client.h"
#include "providers/weatherkit/apple_weather_join.h"
#include "providers/weatherkit/apple_weather_parser.h"
#include "support/answers/bad_bytes.h"
#include "support/fake_http_client.h"
#include "support/instants.h"
#include "support/manual_clock.h"
#include "support/samples.h"
#include "support/temporary_folder.h"
#include "support/test_key.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <openssl/ec.h>
#include <openssl/ecdsa.h>
#include <openssl/evp.h>

namespace nimbara {
namespace {

using test::at;
using test::TestKey;
using test::zone;
using namespace std::chrono_literals;
using Condition = WeatherConditionCode;

constexpr Coordinate kBerlin{52.52, 13.41};

TEST(AppleWeatherCodes, LeadToTheirConditions) {
  struct Row {
    std::string_view code;
    Condition condition;
  };
  for (Row const& row : {Row{"Clear", Condition::sunny},
                         Row{"MostlyClear", Condition::partlyCloudy},
                         Row{"PartlyCloudy", Condition::partlyCloudy},
                         Row{"MostlyCloudy", Condition::cloudy},
                         Row{"Cloudy", Condition::overcast},
                         Row{"Foggy", Condition::fog},
                         Row{"Fog", Condition::fog},
                         Row{"Haze", Condition::fog},
                         Row{"Smoke", Condition::fog},
                         Row{"Dust", Condition::fog},
                         Row{"BlowingDust", Condition::fog},
                         Row{"Breezy", Condition::partlyCloudy},
                         Row{"Windy", Condition::partlyCloudy},
                         Row{"Frigid", Condition::sunny},
                         Row{"Hot", Condition::sunny},
                         Row{"Drizzle", Condition::lightRain},
                         Row{"Rain", Condition::lightRain},
                         Row{"HeavyRain", Condition::heavyRain},
                         Row{"Showers", Condition::lightShowers},
                         Row{"ScatteredShowers", Condition::lightShowers},
                         Row{"SunShowers", Condition::lightShowers},
                         Row{"FreezingDrizzle", Condition::lightSleet},
                         Row{"FreezingRain", Condition::lightSleet},
                         Row{"Flurries", Condition::lightSnow},
                         Row{"SunFlurries", Condition::lightSnow},
                         Row{"Snow", Condition::lightSnow},
                         Row{"BlowingSnow", Condition::lightSnow},
                         Row{"HeavySnow", Condition::heavySnow},
                         Row{"Blizzard", Condition::heavySnow},
                         Row{"SnowShowers", Condition::lightSnowShowers},
                         Row{"ScatteredSnowShowers", Condition::lightSnowShowers},
                         Row{"Sleet", Condition::lightSleet},
                         Row{"WintryMix", Condition::lightSleet},
                         Row{"MixedRainAndSleet", Condition::lightSleet},
                         Row{"MixedRainAndSnow", Condition::lightSleet},
                         Row{"MixedRainfall", Condition::lightSleet},
                         Row{"MixedSnowAndSleet", Condition::lightSleet},
                         Row{"Hail", Condition::lightSleet},
                         Row{"Thunderstorm", Condition::thunderyShowers},
                         Row{"Thunderstorms", Condition::thunderyShowers},
                         Row{"IsolatedThunderstorms", Condition::thunderyShowers},
                         Row{"ScatteredThunderstorms", Condition::thunderyShowers},
                         Row{"SevereThunderstorm", Condition::thunderyHeavyRain},
                         Row{"StrongStorms", Condition::thunderyHeavyRain},
                         Row{"Tornado", Condition::thunderyHeavyRain},
                         Row{"TropicalStorm", Condition::heavyRain},
                         Row{"Hurricane", Condition::heavyRain},
                         Row{"RainOfFrogs", Condition::cloudy},
                         Row{"clear", Condition::cloudy},
                         Row{"", Condition::cloudy}}) {
    EXPECT_EQ(conditionOfWwoCode(conditionOfAppleCode(row.code).code), row.condition) << row.code;
  }
}

std::string hourJson(Instant begin, std::string_view more = "") {
  return fmt::format(
      R"({{"forecastStart":"{}","conditionCode":"HeavySnow","daylight":false,"temperature":-1.4,
      "temperatureApparent":-6,"humidity":0.91,"cloudCover":0.625,"precipitationChance":0.3,
      "precipitationAmount":1.2,"snowfallAmount":14,"pressure":1009.8,"visibility":2600,"windSpeed":20,
      "windGust":41,"windDirection":225,"uvIndex":0{}}})",
      formatIso8601(begin), more);
}

std::string hoursJson(Instant begin, int count) {
  std::string hours;
  for (int i = 0; i < count; ++i) hours += (hours.empty() ? "" : ",") + hourJson(begin + i * 1h);
  return fmt::format(R"("forecastHourly":{{"metadata":{{"units":"m"}},"hours":[{}]}})", hours);
}

std::string daysJson(Calendar const& calendar, Date first, int count) {
  std::string days;
  for (int i = 0; i < count; ++i) {
    Instant const begin = calendar.startOfDay(addDays(first, i));
    days += fmt::format(
        R"({}{{"forecastStart":"{}","conditionCode":"Snow","temperatureMax":2.5,"temperatureMin":-5.6,
        "precipitationChance":0.645,"snowfallAmount":31,"maxUvIndex":2,"sunrise":"{}","moonPhase":"full"}})",
        i == 0 ? "" : ",", formatIso8601(begin), formatIso8601(begin + 8h));
  }
  return fmt::format(R"("forecastDaily":{{"days":[{}]}})", days);
}

constexpr std::string_view kCurrent =
    R"("currentWeather":{"asOf":"2026-11-21T09:20:00Z","conditionCode":"PartlyCloudy","daylight":true,
    "temperature":22.9,"temperatureApparent":24.9,"humidity":0.7,"precipitationIntensity":0.7,"uvIndex":1})";

std::string wholeBody() {
  Calendar const berlin = zone("Europe/Berlin");
  return "{" + std::string(kCurrent) + "," + hoursJson(at("2026-11-20T23:00:00Z"), 24 * 10) + "," +
         daysJson(berlin, test::date("2026-11-21"), 10) + "}";
}

Result<WttrResponse, APIError> read(std::string body, Calendar const& calendar = zone("Europe/Berlin"),
                                    Coordinate place = kBerlin) {
  return readAppleWeatherAnswer({200, {}, std::move(body)}, place, calendar, at("2026-11-21T09:20:00Z"));
}

WttrResponse readOk(std::string body, Calendar const& calendar = zone("Europe/Berlin")) {
  auto record = read(std::move(body), calendar);
  EXPECT_TRUE(record) << record.error().text();
  return record ? *record : WttrResponse{};
}

TEST(AppleWeatherAnswers, BecomeTheInterchangeRecord) {
  WttrResponse const record = readOk(wholeBody());
  EXPECT_EQ(record.timeZone, "Europe/Berlin");
  ASSERT_EQ(record.weather.size(), 7U);
  for (WeatherDay const& day : record.weather) EXPECT_EQ(day.hourly.size(), 24U);
  WeatherDay const& day = record.weather[0];
  EXPECT_EQ(day.date, "2026-11-21");
  EXPECT_EQ(day.maxtempC, "3");
  EXPECT_EQ(day.mintempC, "-6");
  EXPECT_EQ(day.dailyPrecipitationChance, "65");
  EXPECT_EQ(day.totalSnowCm, "3.1");
  EXPECT_EQ(day.uvIndex, "2");
  EXPECT_NE(day.astronomy.at(0).moonPhase, "");
  HourlyCondition const& hour = day.hourly[5];
  EXPECT_EQ(hour.time, "500");
  EXPECT_EQ(hour.humidity, "91");
  EXPECT_EQ(hour.cloudcover, "63");
  EXPECT_EQ(hour.visibility, "3");
  EXPECT_EQ(hour.windspeedKmph, "20");
  EXPECT_EQ(hour.precipMM, "1.2");
  EXPECT_EQ(hour.chanceofrain, "30");
  EXPECT_EQ(hour.chanceofsnow, "50");
  EXPECT_FALSE(hour.availableDetailFields.contains(WeatherDetailField::dewPoint));
  CurrentCondition const& current = record.currentCondition.at(0);
  EXPECT_EQ(current.tempC, "23");
  EXPECT_EQ(current.precipMM, "0.7");
  EXPECT_EQ(current.isDay, true);
  EXPECT_EQ(current.visibility, "3");  // from its hour
  EXPECT_EQ(firstText(current.weatherDesc), "Partly Cloudy");
  EXPECT_EQ(current.localObsDateTime, "2026-11-21 10:20 AM");
}

TEST(AppleWeatherAnswers, DoWithoutDataSets) {
  std::string const hours = hoursJson(at("2026-11-20T23:00:00Z"), 48);
  std::string const days = daysJson(zone("Europe/Berlin"), test::date("2026-11-21"), 3);
  WttrResponse const onlyHours = readOk("{" + hours + "}");
  EXPECT_EQ(onlyHours.weather.size(), 2U);
  EXPECT_EQ(onlyHours.weather[0].maxtempC, "-1");
  EXPECT_EQ(onlyHours.weather[0].totalSnowCm, "33.6");
  EXPECT_EQ(onlyHours.currentCondition.at(0).tempC, "-1");
  WttrResponse const onlyDays = readOk("{" + days + "}");
  EXPECT_EQ(onlyDays.weather.size(), 3U);
  EXPECT_TRUE(onlyDays.currentCondition.empty());
  WttrResponse const onlyPresent = readOk("{" + std::string(kCurrent) + R"(,"forecastHourly":null})");
  EXPECT_TRUE(onlyPresent.weather.empty());
  EXPECT_EQ(onlyPresent.currentCondition.size(), 1U);
  EXPECT_EQ(read("{}").error().kind, APIError::Case::noData);
  EXPECT_EQ(read(R"({"currentWeather":{}})").error().kind, APIError::Case::noResults);
  EXPECT_EQ(
      read(R"({"forecastHourly":{"hours":[{"temperature":1}]},"forecastDaily":{"days":[{}]}})").error().kind,
      APIError::Case::noResults);
}

TEST(AppleWeatherAnswers, KeepHoursApartFromTheirRepetition) {
  Instant const begin = at("2026-11-20T23:00:00Z");
  WttrResponse const record = readOk(fmt::format(R"({{"forecastHourly":{{"hours":[{},{},{}]}}}})",
                                                 hourJson(begin + 1h), hourJson(begin), hourJson(begin)));
  ASSERT_EQ(record.weather.at(0).hourly.size(), 2U);
  EXPECT_EQ(record.weather[0].hourly[0].time, "0");
}

TEST(AppleWeatherAnswers, KnowDaysOf23And25Hours) {
  struct Row {
    char const* begin;
    char const* date;
    std::size_t hours;
  };
  Calendar const berlin = zone("Europe/Berlin");
  for (Row const& row :
       {Row{"2026-03-28T23:00:00Z", "2026-03-29", 23}, Row{"2026-10-24T22:00:00Z", "2026-10-25", 25}}) {
    WttrResponse const record =
        readOk("{" + hoursJson(at(row.begin), 72) + "," + daysJson(berlin, test::date(row.date), 2) + "}");
    ASSERT_EQ(record.weather.size(), 2U);
    EXPECT_EQ(record.weather[0].date, row.date);
    EXPECT_EQ(record.weather[0].hourly.size(), row.hours);
    EXPECT_EQ(record.weather[1].hourly.size(), 24U);
  }
}

TEST(AppleWeatherQueries, AskForSevenDaysOfThePlace) {
  Instant const now = at("2026-11-21T09:20:00Z");
  EXPECT_EQ(
      appleWeatherPath(appleWeatherQuery(kBerlin, zone("Europe/Berlin"), now)),
      "/api/v1/weather/en/52.52/13.41?dataSets=currentWeather,forecastHourly,forecastDaily"
      "&timezone=Europe%2FBerlin&hourlyStart=2026-11-20T23%3A00%3A00Z&hourlyEnd=2026-11-27T23%3A00%3A00Z"
      "&dailyStart=2026-11-20T23%3A00%3A00Z&dailyEnd=2026-11-27T23%3A00%3A00Z");
  AppleWeatherQuery query = appleWeatherQuery(kBerlin, zone("Europe/Berlin"), now);
  query.countryCode = "D&E";
  EXPECT_NE(appleWeatherPath(query).find("&countryCode=D%26E&"), std::string::npos);
  struct Row {
    char const* zone;
    char const* name;
    char const* begin;
  };
  for (Row const& row : {Row{"Pacific/Kiritimati", "Pacific/Kiritimati", "2026-11-20T10:00:00Z"},
                         Row{"GMT+12:00", "Etc/GMT-12", "2026-11-20T12:00:00Z"},
                         Row{"GMT-03:00", "Etc/GMT+3", "2026-11-21T03:00:00Z"},
                         Row{"GMT+00:00", "Etc/GMT", "2026-11-21T00:00:00Z"}}) {
    AppleWeatherQuery const made = appleWeatherQuery(kBerlin, zone(row.zone), now);
    EXPECT_EQ(made.timeZone, row.name);
    EXPECT_EQ(made.begin, at(row.begin)) << row.zone;
    EXPECT_TRUE(Calendar::forZone(made.timeZone));
  }
  // The week of the clock change has an hour more.
  AppleWeatherQuery const autumn =
      appleWeatherQuery(kBerlin, zone("Europe/Berlin"), at("2026-10-23T09:00:00Z"));
  EXPECT_EQ(autumn.end - autumn.begin, (7 * 24 + 1) * 1h);
}

std::string base64UrlDecoded(std::string_view text) {
  constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  unsigned bits = 0;
  int count = 0;
  for (char const c : text) {
    bits = (bits << 6) | static_cast<unsigned>(kDigits.find(c));
    count += 6;
    if (count < 8) continue;
    count -= 8;
    out += static_cast<char>((bits >> count) & 255);
  }
  return out;
}

struct TokenParts {
  std::string header, payload, signedPart, signature;
};

TokenParts partsOf(std::string const& token) {
  auto const first = token.find('.');
  auto const second = token.find('.', first + 1);
  return {base64UrlDecoded(token.substr(0, first)),
          base64UrlDecoded(token.substr(first + 1, second - first - 1)), token.substr(0, second),
          base64UrlDecoded(token.substr(second + 1))};
}

bool isSignedBy(TestKey const& key, TokenParts const& parts) {
  auto const* const raw = reinterpret_cast<unsigned char const*>(parts.signature.data());
  ECDSA_SIG* const signature = ECDSA_SIG_new();
  ECDSA_SIG_set0(signature, BN_bin2bn(raw, 32, nullptr), BN_bin2bn(raw + 32, 32, nullptr));
  unsigned char* der = nullptr;
  int const length = i2d_ECDSA_SIG(signature, &der);
  EVP_MD_CTX* const context = EVP_MD_CTX_new();
  EVP_DigestVerifyInit(context, nullptr, EVP_sha256(), nullptr, key.key);
  bool const valid = EVP_DigestVerify(context, der, static_cast<std::size_t>(length),
                                      reinterpret_cast<unsigned char const*>(parts.signedPart.data()),
                                      parts.signedPart.size()) == 1;
  EVP_MD_CTX_free(context);
  OPENSSL_free(der);
  ECDSA_SIG_free(signature);
  return valid;
}

TEST(AppleWeatherTokens, AreSignedAndSayWhoAsks) {
  TestKey const key;
  TestKey const other;
  AppleWeatherCredentials const credentials{"key.p8", "KEY1", "TEAM2", "org.example.weather", signEs256};
  // Numbers that begin with zero bytes must keep their width.
  for (int i = 0; i < 300; ++i) {
    auto const token = signAppleWeatherToken(credentials, key.pem(), at("2026-11-21T09:20:00Z") + i * 1s);
    ASSERT_TRUE(token) << token.error();
    TokenParts const parts = partsOf(*token);
    ASSERT_EQ(parts.signature.size(), 64U);
    ASSERT_TRUE(isSignedBy(key, parts));
    ASSERT_FALSE(isSignedBy(other, parts));
  }
  TokenParts const parts =
      partsOf(*signAppleWeatherToken(credentials, key.pem(), at("2026-11-21T09:20:00.999Z")));
  EXPECT_EQ(parts.header, R"({"alg":"ES256","kid":"KEY1","id":"TEAM2.org.example.weather"})");
  EXPECT_EQ(parts.payload,
            R"({"iss":"TEAM2","iat":1795252800,"exp":1795254600,"sub":"org.example.weather"})");
}

TEST(AppleWeatherTokens, RefuseOtherKeysWithoutShowingThem) {
  TestKey const key;
  std::string const whole = key.pem();
  AppleWeatherCredentials const credentials{"key.p8", "KEY1", "TEAM2", "S", signEs256};
  for (std::string const& pem :
       {std::string(), std::string("secret"), whole.substr(0, 120), TestKey("EC", "P-384").pem(),
        TestKey("ED25519").pem(), TestKey().pem("password")}) {
    auto const token = signAppleWeatherToken(credentials, pem, at("2026-11-21T09:20:00Z"));
    ASSERT_FALSE(token);
    EXPECT_EQ(token.error(), "it does not contain an unencrypted P-256 private key in PEM format");
  }
}

class AppleWeatherClientTest : public testing::Test {
 protected:
  AppleWeatherClientTest() { EXPECT_TRUE(writeFileAtomically(keyFile_, key_.pem())); }

  std::unique_ptr<AppleWeatherClient> make(AppleWeatherCredentials credentials) {
    return std::make_unique<AppleWeatherClient>(
        http_, clock_, ServiceAddress{"https://kit.example", ""}, [](Coordinate) { return "Europe/Berlin"; },
        std::move(credentials));
  }
  AppleWeatherCredentials credentials() const { return {keyFile_, "KEY1", "TEAM2", "S", signEs256}; }

  std::string token(std::size_t request) const {
    for (auto const& [name, value] : http_.requests.at(request).headers) {
      if (name == "Authorization") return value.substr(std::string_view("Bearer ").size());
    }
    return {};
  }

  TestKey key_;
  test::TemporaryFolder folder_;
  std::filesystem::path keyFile_ = folder_.path() / "key.p8";
  test::FakeHttpClient http_;
  test::ManualClock clock_{at("2026-11-21T09:20:00Z")};
};

TEST_F(AppleWeatherClientTest, KeepsItsTokenAndRenewsItBeforeItsEnd) {
  auto const client = make(credentials());
  for (int i = 0; i < 4; ++i) http_.willAnswer(200, wholeBody());
  EXPECT_TRUE(client->fetchForecast(52.52, 13.41));
  EXPECT_TRUE(isSignedBy(key_, partsOf(token(0))));
  clock_.advance(25min - 1ms);
  EXPECT_TRUE(client->fetchForecast(52.52, 13.41));
  EXPECT_EQ(token(1), token(0));
  clock_.advance(1ms);
  EXPECT_TRUE(client->fetchForecast(52.52, 13.41));
  EXPECT_NE(token(2), token(0));
  // A wall clock that is set does not keep or end a token.
  clock_.set(at("2026-11-22T09:20:00Z"));
  EXPECT_TRUE(client->fetchForecast(52.52, 13.41));
  EXPECT_EQ(token(3), token(2));
  EXPECT_TRUE(http_.requests[0].url.starts_with("https://kit.example/api/v1/weather/en/52.52/13.41?"));
}

TEST_F(AppleWeatherClientTest, TriesARefusedTokenOnceMore) {
  auto const client = make(credentials());
  http_.willAnswer(401, R"({"reason":"NOT_ENABLED"})", {{"Date", "Sat, 21 Nov 2026 07:20:00 GMT"}});
  http_.willAnswer(200, wholeBody());
  EXPECT_TRUE(client->fetchForecast(52.52, 13.41));
  ASSERT_EQ(http_.requests.size(), 2U);
  EXPECT_NE(token(1), token(0));
  // Our clock is two hours ahead; the new token begins at the server's time.
  EXPECT_NE(partsOf(token(1)).payload.find("\"iat\":1795245600"), std::string::npos)
      << partsOf(token(1)).payload;
  http_.willAnswer(401, "");
  http_.willAnswer(401, R"({"reason":"NOT_ENABLED"})");
  EXPECT_EQ(client->fetchForecast(52.52, 13.41).error().text(), "Server returned HTTP 401: NOT_ENABLED");
  EXPECT_EQ(http_.requests.size(), 4U);
  for (int const status : {400, 403, 404, 429, 502, 504}) {
    http_.willAnswer(status, "");
    EXPECT_EQ(client->fetchForecast(52.52, 13.41).error(), APIError::http(status));
  }
  EXPECT_EQ(http_.requests.size(), 10U);  // one for each
}

TEST_F(AppleWeatherClientTest, AsksNobodyWithoutItsKey) {
  struct Row {
    AppleWeatherCredentials credentials;
    bool isConfigured;
    std::string text;
  };
  std::filesystem::path const bad = keyFile_.parent_path() / "bad.p8";
  ASSERT_TRUE(writeFileAtomically(bad, "-----BEGIN PRIVATE KEY-----\nc2VjcmV0\n-----END PRIVATE KEY-----\n"));
  std::filesystem::path const none = keyFile_.parent_path() / "none.p8";
  std::string const unconfigured = "Network error: WeatherKit is not configured";
  for (Row const& row :
       {Row{{}, false, unconfigured}, Row{{"", "K", "T", "S"}, false, unconfigured},
        Row{{keyFile_, "", "T", "S"}, false, unconfigured},
        Row{{keyFile_, "K", "", "S"}, false, unconfigured},
        Row{{keyFile_, "K", "T", ""}, false, unconfigured},
        Row{{none, "K", "T", "S"},
            true,
            "Network error: WeatherKit cannot be used: the file " + none.string() +
                " cannot be read: No such file or directory"},
        Row{{bad, "K", "T", "S", signEs256},
            true,
            "Network error: WeatherKit cannot be used: the key file " + bad.string() +
                " cannot be used: it does not contain an unencrypted P-256 private key in PEM format"}}) {
    auto const client = make(row.credentials);
    EXPECT_EQ(client->isConfigured(), row.isConfigured);
    auto const answer = client->fetchForecast(52.52, 13.41);
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error().text(), row.text);
    EXPECT_EQ(answer.error().transport, std::nullopt);
  }
  EXPECT_TRUE(http_.requests.empty());
}

TEST(AppleWeatherParser, NamesWhatIsWrongAndTakesAnyBytes) {
  struct Row {
    char const* body;
    char const* text;
  };
  for (Row const& row : {Row{"[]", "an object is expected"},
                         Row{R"({"forecastHourly":[]})", "/forecastHourly: an object is expected"},
                         Row{R"({"forecastHourly":{"hours":[{"forecastStart":"soon"}]}})",
                             "/forecastHourly/hours[0]/forecastStart: a date in ISO 8601 is expected"},
                         Row{R"({"currentWeather":{"temperature":"warm"}})",
                             "/currentWeather/temperature: a number is expected"}}) {
    auto const response = parseAppleWeather(row.body);
    ASSERT_FALSE(response) << row.body;
    EXPECT_EQ(response.error().text(), row.text);
  }
  std::string const whole = wholeBody();
  for (std::string const& bytes : test::damagedForms(whole)) {
    auto const record = read(bytes);
    EXPECT_TRUE(record || !record.error().text().empty());
  }
  for (std::size_t cut = 0; cut < whole.size(); cut += 100) EXPECT_FALSE(read(whole.substr(0, cut)));
  std::string huge = "{" + hoursJson(at("2026-11-21T09:00:00Z"), 1) + "}";
  auto const makeHuge = [&huge](std::string_view value) {
    huge.replace(huge.find(":" + std::string(value)), value.size() + 1, ":1e308");
  };
  for (char const* const value : {"0.91", "14", "225", "2600"}) makeHuge(value);
  EXPECT_TRUE(read(huge));
  makeHuge("-1.4");  // an hour without a possible temperature is none
  EXPECT_EQ(read(huge).error().kind, APIError::Case::noResults);
}

TEST(AppleWeatherRecordedAnswers, BecomeAForecast) {
  auto const files = test::sampleFiles("weatherkit");
  if (!files) GTEST_SKIP() << "NIMBARA_SAMPLES is not set";
  ASSERT_FALSE(files->empty());
  Instant const now = at("2023-09-08T22:03:04Z");
  auto const record = readAppleWeatherAnswer({200, {}, test::readFile(files->front())}, {35.47, 135.75},
                                             zone("Asia/Tokyo"), now);
  ASSERT_TRUE(record) << record.error().text();
  WeatherData const data = process(*record, Calendar::utc(), now);
  EXPECT_EQ(data.current.tempC, 23);
  EXPECT_EQ(data.current.humidity, 91);
  EXPECT_EQ(data.current.visibility, 21);
  EXPECT_EQ(data.current.condition, Condition::partlyCloudy);
  ASSERT_EQ(data.daily.size(), 7U);
  EXPECT_EQ(record->weather[0].date, "2023-09-09");
  EXPECT_EQ(data.daily[0].maxTempC, 29);
  EXPECT_EQ(data.daily[0].astronomy.sunrise, "05:34 AM");
  for (DailyForecast const& day : data.daily) EXPECT_EQ(day.hourly.size(), 24U);
}

}  // namespace
}  // namespace nimbara
