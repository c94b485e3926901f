// thornvale_engine gathers the engine's folders into one library; the code lives in the folders.
namespace thornvale::engine {
int EngineLibraryVersion() { return 1; }
}  // namespace thornvale::engine
