#pragma once

#include "engine/data/DateTime.h"
#include "engine/data/TableInfo.h"

#include <SQLiteCpp/Database.h>

#include <boost/describe/class.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace datafixture {

// A folder of its own for one test, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "thornvale-data-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path; }
  std::filesystem::path operator/(const std::string& name) const { return path / name; }

 private:
  std::filesystem::path path;
};

inline const char* const HeroesSchema = R"(
    CREATE TABLE "Heroes" (
        "Id" integer PRIMARY KEY,
        "Name" varchar NOT NULL DEFAULT '',
        "Gold" integer NOT NULL DEFAULT 0,
        "Speed" float NOT NULL DEFAULT 0,
        "Fame" float NOT NULL DEFAULT 0,
        "Alive" boolean NOT NULL DEFAULT 0,
        "Born" datetime);
    INSERT INTO Heroes (Id, Name, Gold, Speed, Fame, Alive, Born)
        VALUES (1, 'King', 100, 1.5, 2.25, 1, '2024-03-03 19:05:09');
)";

// A small template file made the way the content compiler makes them (a plain rollback-journal file).
inline std::filesystem::path MakeTemplate(const std::filesystem::path& file,
                                          const std::string& sql = HeroesSchema) {
  SQLite::Database database(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  database.exec(sql);
  return file;
}

inline std::vector<char> Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A row type with one member of every kind the layer stores.
struct Hero {
  std::int32_t Id = 0;
  std::string Name;
  std::int64_t Gold = 0;
  float Speed = 0.0f;
  double Fame = 0.0;
  bool Alive = false;
  engine::DateTime Born;

  bool operator==(const Hero&) const = default;
};
BOOST_DESCRIBE_STRUCT(Hero, (), (Id, Name, Gold, Speed, Fame, Alive, Born))
THORNVALE_TABLE(Hero, "Heroes", Id)

// Initial values that are not 0, to tell "kept its initial value" from "read 0".
struct HeroProbe {
  std::int32_t Id = -1;
  std::string Name = "unset";
  std::int64_t Gold = 7;
  bool Alive = true;
  engine::DateTime Born = engine::DateTime::FromLocal(2000, 1, 1);
};
BOOST_DESCRIBE_STRUCT(HeroProbe, (), (Id, Name, Gold, Alive, Born))

}  // namespace datafixture
