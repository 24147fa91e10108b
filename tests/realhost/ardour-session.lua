-- Drives the plug-in inside Ardour's headless session tool (ardour7-lua) with the Dummy audio
-- backend, the way a user's session would: a stereo track and a mono track each with an instance
-- on them, pink noise at their inputs, parameters set and automated, the transport rolling, the
-- plug-in bypassed, the session saved; then, in a second run, the session opened again.
--
-- Usage: ardour7-lua ardour-session.lua FORMAT PHASE SESSION_DIR
--   FORMAT  vst3 | vst2
--   PHASE   create: new session, set-up, roll, bypass the stereo instance, save, close
--           reopen: open the saved session, report what came back, un-bypass, roll, save the
--                   snapshot "reopened", close
-- Every finding goes to stdout as "REALHOST <key> <value>" for the test to judge; the last line is
-- "REALHOST done". Any failure ends the run with an error (exit status 1).

local format, phase, dir = arg[1], arg[2], arg[3]
local kSession = "realhost"
local kPlugin = "KVS Ostrel"
local kPluginType = (format == "vst2") and ARDOUR.PluginType.LXVST or ARDOUR.PluginType.VST3
local kRate = 48000

local function report(key, value)
  io.stdout:write("REALHOST " .. key .. " " .. tostring(value) .. "\n")
  io.stdout:flush()
end

local function check(condition, message)
  if not condition then error(message, 2) end
end

local function sleep(seconds)
  ARDOUR.LuaAPI.usleep(math.floor(seconds * 1000000))
end

local function meter(track, channel)
  return track:peak_meter():meter_level(channel, ARDOUR.MeterType.MeterPeak)
end

-- The track meter's level of each channel (dBFS, peak with Ardour's falloff).
local function levels(track)
  return meter(track, 0), meter(track, 1)
end

-- Waits until the rolling transport has passed a session time: the engine may run slower than
-- the clock on a busy machine.
local function playTo(seconds)
  for _ = 1, 1000 do
    if Session:transport_sample() >= seconds * kRate then return end
    sleep(0.02)
  end
  error("the transport did not reach " .. seconds .. " s")
end

-- Parameters by Ardour's port number. Ardour lists what the plug-in offers for automation, in its
-- order: the program parameters come first, but a hidden one has no port (VST 3 parameter 1).
local function param(proc, port)
  return ARDOUR.LuaAPI.get_processor_param(proc, port, true)
end

local function setParam(proc, port, value)
  check(ARDOUR.LuaAPI.set_processor_param(proc, port, value), "cannot set parameter " .. port)
end

-- The port of the input parameter Ardour labels so (VST 2.4 labels are the short names).
local function portOf(proc, label)
  local plug = proc:to_insert():plugin(0)
  for port = 0, plug:parameter_count() - 1 do
    if plug:parameter_is_input(port) and plug:parameter_label(port) == label then return port end
  end
  error("no parameter labelled '" .. label .. "'")
end

local function setNamed(proc, label, value)
  setParam(proc, portOf(proc, label), value)
end

local function roll()
  Session:goto_start(false)
  Session:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
  for _ = 1, 50 do
    if Session:transport_rolling() then break end
    sleep(0.02)
  end
  check(Session:transport_rolling(), "the transport does not roll")
end

local function stop()
  Session:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
  for _ = 1, 50 do
    if not Session:transport_rolling() then break end
    sleep(0.02)
  end
end

local function startEngine()
  local backend = AudioEngine:set_backend("None (Dummy)", "", "")
  check(backend and not backend:isnil(), "the Dummy backend is not available")
  -- The Dummy backend feeds its capture ports with a signal of its own.
  check(backend:set_device_name("Pink Noise") == 0, "the Dummy backend has no pink noise input")
end

local function describePlugin(proc, label)
  local plug = proc:to_insert():plugin(0)
  report(label .. ".parameters", plug:parameter_count())
  local n = 0
  for port = 0, plug:parameter_count() - 1 do
    if plug:parameter_is_input(port) then
      report(label .. ".input." .. n, "[" .. plug:parameter_label(port) .. "]")
      n = n + 1
    else
      report(label .. ".output", "[" .. plug:parameter_label(port) .. "]")
    end
  end
  local insert = proc:to_insert()
  report(label .. ".audio", insert:input_streams():n_audio() .. "/" .. insert:output_streams():n_audio())
end

-- The port of the VST 3 bypass parameter.
local function bypassPort(proc)
  local plug = proc:to_insert():plugin(0)
  for port = 0, plug:parameter_count() - 1 do
    if plug:parameter_is_input(port) and plug:parameter_label(port) == "Bypass" then return port end
  end
  error("the VST 3 plug-in has no bypass parameter")
end

-- Ardour's bypass button: a plug-in with a bypass parameter (VST 3) gets that parameter, one
-- without (VST 2.4) is taken out of processing.
local function setBypass(proc, on)
  if format == "vst3" then
    setParam(proc, bypassPort(proc), on and 1.0 or 0.0)
  elseif on then
    proc:deactivate()
  else
    proc:activate()
  end
end

local function bypassed(proc)
  if format == "vst3" then return param(proc, bypassPort(proc)) >= 0.5 end
  return not proc:active()
end

local function reportValues(proc, label)
  local plug = proc:to_insert():plugin(0)
  for port = 0, plug:parameter_count() - 1 do
    if plug:parameter_is_input(port) then
      report(label .. ".value." .. port, string.format("%.6f", param(proc, port)))
    end
  end
  report(label .. ".bypassed", bypassed(proc))
end

local function newTrack(name, inputs)
  local list = Session:new_audio_track(inputs, 2, nil, 1, name, ARDOUR.PresentationInfo.max_order,
                                       ARDOUR.TrackMode.Normal, true)
  check(list:size() == 1, "cannot add the track " .. name)
  local track = list:front()
  track:monitoring_control():set_value(ARDOUR.MonitorChoice.MonitorInput, PBD.GroupControlDisposition.NoGroup)
  return track
end

local function insertPlugin(track)
  local proc = ARDOUR.LuaAPI.new_plugin(Session, kPlugin, kPluginType, "")
  check(not proc:isnil(), "Ardour cannot instantiate " .. kPlugin)
  check(track:add_processor_by_index(proc, 0, nil, true) == 0, "cannot insert the plug-in on " .. track:name())
  return proc
end

local function create()
  check(create_session(dir, kSession, kRate), "cannot create the session")

  for info in ARDOUR.LuaAPI.list_plugins():iter() do
    if info.name == kPlugin and info.type == kPluginType then
      report("plugin.path", info.path)
      report("plugin.category", info.category)
    end
  end

  local verb = newTrack("Verb", 2)
  local mono = newTrack("Mono", 1)
  local proc = insertPlugin(verb)
  local monoProc = insertPlugin(mono)
  describePlugin(proc, "verb")
  describePlugin(monoProc, "mono")

  -- Decay and Mix set, Size and LowFreq off their grids (VST 2.4: the unnamed parameter, listed
  -- as "Reserved", too),
  -- Output automated from 0.3 to 0.7 over the first 1.5 s; the mono track's instance gets no
  -- width, so its two outputs must be equal.
  setNamed(proc, "Decay", 0.8)
  setNamed(proc, "Mix", 0.6)
  setNamed(proc, "Size", 0.3)
  setNamed(proc, "LowFreq", 0.123)
  if format == "vst2" then setNamed(proc, "Reserved", 0.37) end
  setNamed(monoProc, "Width", 0.0)
  local output = portOf(proc, "Output")
  local list, curve = ARDOUR.LuaAPI.plugin_automation(proc, output)
  check(not list:isnil(), "no automation list for Output")
  for i = 0, 4 do
    curve:add(Temporal.timepos_t(math.floor(i * kRate * 0.375)), 0.3 + 0.1 * i, false, true)
  end
  local control = proc:to_automatable():automation_control(
      Evoral.Parameter(ARDOUR.AutomationType.PluginAutomation, 0, output), false)
  control:set_automation_state(ARDOUR.AutoState.Play)

  roll()
  playTo(0.3)
  local earlyL, earlyR = levels(verb)
  playTo(1.9)
  local lateL, lateR = levels(verb)
  local monoL, monoR = levels(mono)
  stop()
  report("create.early", string.format("%.2f %.2f", earlyL, earlyR))
  report("create.late", string.format("%.2f %.2f", lateL, lateR))
  report("create.mono", string.format("%.2f %.2f", monoL, monoR))
  report("create.output", string.format("%.6f", param(proc, output)))

  -- Bypass the stereo instance the way a user does; blocks keep running.
  setBypass(proc, true)
  sleep(0.3)
  reportValues(proc, "create.verb")
  reportValues(monoProc, "create.mono")

  check(Session:save_state("", false, false, false, false, false) == 0, "cannot save the session")
  report("saved", Session:path())
end

local function reopen()
  check(load_session(dir, kSession), "cannot open the saved session")
  local verb = Session:route_by_name("Verb")
  local mono = Session:route_by_name("Mono")
  check(not verb:isnil() and not mono:isnil(), "the tracks did not come back")
  local proc = verb:nth_plugin(0)
  local monoProc = mono:nth_plugin(0)
  check(not proc:isnil() and not monoProc:isnil(), "the plug-ins did not come back")
  report("reopen.name", proc:display_name())
  describePlugin(proc, "reopen.verb")
  sleep(0.3)
  reportValues(proc, "reopen.verb")
  reportValues(monoProc, "reopen.mono")

  setBypass(proc, false)
  roll()
  playTo(1.0)
  local l, r = levels(verb)
  local monoL, monoR = levels(mono)
  stop()
  report("reopen.level", string.format("%.2f %.2f", l, r))
  report("reopen.mono", string.format("%.2f %.2f", monoL, monoR))
  check(Session:save_state("reopened", false, false, false, false, false) == 0, "cannot save the snapshot")
end

startEngine()
local ok, failure = pcall(phase == "create" and create or reopen)
-- Lua's references to tracks and plug-ins go before the session does.
collectgarbage()
collectgarbage()
pcall(close_session)
if not ok then error(failure, 0) end
report("done", phase)
