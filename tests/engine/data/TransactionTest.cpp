/*
 * Checks what happens to a transaction's writes when it ends: leaving the scope without a commit
 * undoes them, and a nested transaction undoes only its own. The fixture gives each test its own
 * temporary folder and database, which starts with one hero, King, so the expected counts build on
 * 1.
 */
#include "DataFixture.h"

#include "engine/data/Database.h"
#include "engine/data/Transaction.h"

#include <gtest/gtest.h>

#include <stdexcept>

using datafixture::Hero;
using engine::Database;
using engine::Transaction;

namespace {

Hero Named(std::int32_t id, const char* name) {
  Hero hero;
  hero.Id = id;
  hero.Name = name;
  return hero;
}

class TransactionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed open stops here, and gtest then skips the test's body.
    ASSERT_TRUE(db.Open(datafixture::MakeTemplate(folder / "Slot.sqlite"), folder / "data"));
  }

  long long Heroes() { return *db.QueryValue<long long>("SELECT count(*) FROM Heroes"); }

  datafixture::TempFolder folder;
  // Declared after the folder, so it is destroyed before the folder that holds its file.
  Database db;
};

TEST_F(TransactionTest, AnExceptionUndoesEveryWriteSinceTheStart) {
  auto resetThatFails = [&] {
    Transaction transaction(db);
    EXPECT_TRUE(db.IsInTransaction());
    db.Execute("DELETE FROM Heroes");
    db.Insert(Named(5, "Sancho"));
    // Unwinding destroys the uncommitted transaction, which brings King back and drops Sancho.
    throw std::runtime_error("offers table too short");
  };
  EXPECT_THROW(resetThatFails(), std::runtime_error);
  EXPECT_FALSE(db.IsInTransaction());
  EXPECT_EQ(Heroes(), 1);
  EXPECT_EQ(db.QueryValue<std::string>("SELECT Name FROM Heroes"), "King");

  {
    Transaction transaction(db);
    db.Insert(Named(5, "Sancho"));
    transaction.Commit();
    EXPECT_FALSE(db.IsInTransaction());
  }
  EXPECT_EQ(Heroes(), 2);
}

TEST_F(TransactionTest, AnInnerRollbackKeepsTheOuterWrites) {
  {
    Transaction outer(db);
    db.Insert(Named(2, "Lance"));
    {
      Transaction inner(db);
      db.Insert(Named(3, "Lagolas"));
    }  // not committed
    EXPECT_TRUE(db.IsInTransaction());
    outer.Commit();
  }
  // King and Lance; Lagolas went with the inner scope.
  EXPECT_EQ(Heroes(), 2);
  EXPECT_EQ(db.QueryValue<long long>("SELECT count(*) FROM Heroes WHERE Id = 3"), 0);
}

}  // namespace
