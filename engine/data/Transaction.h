#pragma once

#include <mutex>

namespace engine {

class Database;

// Several writes that must land together (a new-game reset, a claim that pays and marks): everything done
// on the connection between construction and Commit() is kept (no other thread's statement comes between); destroyed without Commit() — an exception
// on the way, an early return — it is all undone. Transactions nest (each is a savepoint).
class Transaction {
 public:
  explicit Transaction(Database& database);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void Commit();
  void Rollback();
  bool IsActive() const { return active; }

 private:
  Database& database;
  std::unique_lock<std::recursive_mutex> hold;
  int depth;
  bool active = true;
};

}  // namespace engine
