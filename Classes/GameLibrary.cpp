// The game library's translation units live beside this one; this keeps the target non-empty.
namespace Korvanta
{
int GameLibraryVersion()
{
    return 1;
}
} // namespace Korvanta
