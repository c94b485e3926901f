// thornvale_game gathers the game's subsystem folders into one library.
namespace thornvale::game {
int GameLibraryVersion() { return 1; }
}  // namespace thornvale::game
