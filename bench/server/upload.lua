-- updateScore for the players listed in $RW_BENCH_TOKENS ("id token" per line), round robin,
-- each upload a little higher than the last, as the game sends them.
local list = {}
for line in io.lines(os.getenv("RW_BENCH_TOKENS")) do
  local id, token = line:match("(%d+) (%x+)")
  if id then list[#list + 1] = { id = id, token = token } end
end
local counter = 0
function setup(thread) counter = counter + 1; thread:set("offset", counter * 7) end
local n = 0
function request()
  n = n + 1
  local p = list[(n + offset) % #list + 1]
  local body = string.format('{"id":%s,"score":%d.5}', p.id, n)
  return wrk.format("POST", "/api/user/updateScore", { ["Content-Type"] = "application/json", ["x-auth-token"] = p.token }, body)
end
