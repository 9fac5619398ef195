-- get-rank for a random one of the seeded players bench1..benchN
local players = tonumber(os.getenv("RW_BENCH_PLAYERS") or "100000")
local counter = 0
function setup(thread) counter = counter + 1; thread:set("seed", counter) end
function init() math.randomseed(seed * 7919 + os.time()) end
function request()
  return wrk.format("GET", "/api/user/get-rank?name=bench" .. math.random(1, players))
end
