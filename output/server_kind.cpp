/*
 * Tells servers apart only by whether their reported name contains "PipeWire".
 */
#include "output/server_kind.h"

bool ServerTakesWholeCycles(std::string_view serverName)
{
    return serverName.find("PipeWire") != std::string_view::npos;
}
