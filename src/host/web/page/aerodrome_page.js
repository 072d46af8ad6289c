'use strict';
// The page around the program: it reads its options from the address, keeps the game directory in the
// browser's storage (IndexedDB), draws the pictures the program hands it, plays its sound once the player
// has pressed a key or clicked, and offers the player's files for download and upload.
//
//   aerodrome.html?fps=12                           mission frames a second (default 10; 0 as fast as it goes)
//   aerodrome.html?script=NAME&clock=HH:MM:SS.hh    for tests: the headless front's script NAME (a file beside
//                                                   the page) and its virtual clock drive the program
(() => {
  const gameDir = '/aerodrome';
  const listFiles = ['PILOTS.LST', 'SCORES.LST'];
  const params = new URLSearchParams(location.search);
  const stage = document.getElementById('stage');
  const display = document.getElementById('display');
  const screen = document.getElementById('screen');
  // A test reads the canvases back at its shots.
  const readBack = { willReadFrequently: params.has('script') };
  const displayContext = display.getContext('2d', readBack);
  const screenContext = screen.getContext('2d', readBack);
  const messages = document.getElementById('messages');
  let module = null;

  function say(text) {
    messages.hidden = false;
    messages.textContent += text + '\n';
  }

  // --- The picture ---
  // The canvas's own pixels are the picture's enlarged by whole numbers across and down, to at least the
  // size it is shown at; the browser shrinks that smoothly to the largest 4:3 box in the stage.
  const scale = { across: 1, down: 1 };
  function layout() {
    const box = stage.getBoundingClientRect();
    let width = box.width, height = box.height;
    if (width * 3 > height * 4) width = height * 4 / 3; else height = width * 3 / 4;
    width = Math.max(1, Math.floor(width));
    height = Math.max(1, Math.floor(height));
    display.style.width = width + 'px';
    display.style.height = height + 'px';
    const ratio = window.devicePixelRatio || 1;
    scale.across = Math.max(1, Math.ceil(width * ratio / screen.width));
    scale.down = Math.max(1, Math.ceil(height * ratio / screen.height));
    display.width = screen.width * scale.across;
    display.height = screen.height * scale.down;
    drawDisplay();
  }
  function drawDisplay() {
    displayContext.imageSmoothingEnabled = false;
    displayContext.drawImage(screen, 0, 0, display.width, display.height);
  }
  window.addEventListener('resize', layout);
  document.addEventListener('fullscreenchange', layout);

  // --- The player's files ---
  let saving = false, saveAgain = false;
  function saveFiles() {
    if (saving) {
      saveAgain = true;
      return;
    }
    saving = true;
    page.saving = true;
    module.FS.syncfs(false, (error) => {
      saving = false;
      if (error) say('Your pilots could not be kept in this browser\'s storage (' + error + ').');
      if (saveAgain) {
        saveAgain = false;
        saveFiles();
      } else {
        page.saving = false;
        page.saves += 1;
      }
    });
  }
  function mountGameDirectory(m) {
    m.FS.mkdir(gameDir);
    m.FS.mount(m.FS.filesystems.IDBFS, {}, gameDir);
    m.addRunDependency('game directory');
    m.FS.syncfs(true, (error) => {
      if (error) say('This browser keeps no files for the page (' + error + '): your pilots last until you close it.');
      m.removeRunDependency('game directory');
    });
  }

  function download() {
    for (const name of listFiles) {
      let data;
      try {
        data = module.FS.readFile(gameDir + '/' + name);
      } catch (e) {
        continue;  // not written yet
      }
      const url = URL.createObjectURL(new Blob([data], { type: 'application/octet-stream' }));
      const link = document.createElement('a');
      link.href = url;
      link.download = name;
      link.click();
      setTimeout(() => URL.revokeObjectURL(url), 10000);
    }
  }

  // A file the game can take, or why not.
  function listFileProblem(file) {
    const name = file.name.toUpperCase();
    if (!listFiles.includes(name)) return file.name + ' is neither PILOTS.LST nor SCORES.LST.';
    const record = module._aero_web_pilot_record_bytes();
    if (name === 'SCORES.LST' && file.size !== 256) return file.name + ' is not a score table (256 bytes).';
    if (name === 'PILOTS.LST' && (file.size % record !== 0 || file.size > 8 * record))
      return file.name + ' is not a roster (up to eight records of ' + record + ' bytes).';
    return null;
  }
  async function load(files) {
    const problems = files.map(listFileProblem).filter((p) => p !== null);
    if (problems.length > 0) {
      say(problems.join('\n') + ' Nothing was loaded.');
      return;
    }
    if (files.length === 0 || !confirm('The game starts again with the loaded files. Go on?')) return;
    for (const file of files)
      module.FS.writeFile(gameDir + '/' + file.name.toUpperCase(), new Uint8Array(await file.arrayBuffer()));
    module.FS.syncfs(false, (error) => {
      if (error) say('The files could not be kept in this browser\'s storage (' + error + ').');
      else location.reload();
    });
  }

  // --- Sound ---
  const audio = { context: null, node: null, rate: 0 };
  const latencySeconds = 0.06;
  async function startSound() {
    if (audio.context) return;
    window.removeEventListener('keydown', startSound, true);
    window.removeEventListener('pointerdown', startSound, true);
    try {
      audio.context = new AudioContext();
      await audio.context.audioWorklet.addModule('speaker_worklet.js');
      audio.node = new AudioWorkletNode(audio.context, 'speaker', {
        numberOfInputs: 0,
        outputChannelCount: [1],
        processorOptions: { latency: Math.round(latencySeconds * audio.context.sampleRate) },
      });
      audio.node.connect(audio.context.destination);
      await audio.context.resume();
      audio.rate = audio.context.sampleRate;
      document.getElementById('sound').textContent = 'Sound on (S in flight turns it off and on).';
    } catch (e) {
      document.getElementById('sound').textContent = 'No sound in this browser (' + e.message + ').';
    }
  }

  // --- What the program calls (through web_library.js) ---
  const page = {
    shots: {},  // by name: what the canvases showed at a script's shot
    firstPictureMs: null,
    pictures: 0,  // shown so far
    state: 'loading',  // then 'running', then 'ended'
    status: null,
    saves: 0,
    saving: false,
    samplesPlayed: 0,
    show(rgba, width, height) {
      if (screen.width !== width || screen.height !== height) {
        screen.width = width;
        screen.height = height;
        layout();
      }
      const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length);  // the program's own
      screenContext.putImageData(new ImageData(pixels, width, height), 0, 0);
      drawDisplay();
      if (page.firstPictureMs === null) page.firstPictureMs = performance.now();
      page.pictures += 1;
    },
    keepShot(name) {
      page.shots[name] = {
        screen: screenContext.getImageData(0, 0, screen.width, screen.height),
        display: displayContext.getImageData(0, 0, display.width, display.height),
        across: scale.across,
        down: scale.down,
      };
    },
    saveFiles,
    ended(status) {
      page.status = status;
      page.state = 'ended';
      saveFiles();
      const note = document.getElementById('ended');
      note.textContent = 'The game has ended' + (status === 0 ? '' : ' (status ' + status + ')') +
        '. Reload the page to play again.';
      note.hidden = false;
    },
    toggleFullscreen() {
      if (document.fullscreenElement) document.exitFullscreen();
      else stage.requestFullscreen().catch((e) => say('No fullscreen: ' + e.message));
    },
    audioRate() {
      return audio.rate;
    },
    playAudio(samples) {
      if (!audio.node) return;
      const block = new Float32Array(samples.length);
      for (let i = 0; i < samples.length; i++) block[i] = samples[i] / 32768;
      page.samplesPlayed += block.length;
      audio.node.port.postMessage(block, [block.buffer]);  // the block goes over to the worklet
    },
  };
  window.aerodrome = page;

  // --- Buttons ---
  function button(id, action) {
    const element = document.getElementById(id);
    element.addEventListener('click', () => {
      element.blur();  // the keys stay the game's
      action();
    });
  }
  button('fullscreen', () => page.toggleFullscreen());
  button('download', () => module && download());
  const picker = document.getElementById('load-files');
  button('load', () => module && picker.click());
  picker.addEventListener('change', () => {
    load([...picker.files]);
    picker.value = '';
  });

  // --- Starting the program ---
  async function start() {
    const args = ['--dir', gameDir];
    if (params.has('fps')) args.push('--fps', params.get('fps'));
    let script = null;
    if (params.has('script')) {
      const name = params.get('script');
      if (!/^[A-Za-z0-9][A-Za-z0-9._-]*$/.test(name)) {
        say('?script= takes the name of a file beside the page, not \'' + name + '\'.');
        return;
      }
      const response = await fetch(name);
      if (!response.ok) {
        say('The script ' + name + ' cannot be read (' + response.status + ').');
        return;
      }
      script = { name, text: await response.text() };
      args.push('--headless', '--script', '/scripts/' + name);
      if (params.has('clock')) args.push('--clock', params.get('clock'));
    }
    window.addEventListener('keydown', startSound, true);
    window.addEventListener('pointerdown', startSound, true);
    layout();
    await createAerodrome({
      arguments: args,
      aeroPage: page,
      print: (text) => console.log(text),
      printErr: (text) => {
        console.warn(text);
        say(text);
      },
      onAbort: (what) => say('The program stopped: ' + what),
      preRun: [(m) => {
        module = m;
        mountGameDirectory(m);
        if (script) {
          m.FS.mkdir('/scripts');
          m.FS.writeFile('/scripts/' + script.name, script.text);
        }
        page.state = 'running';
      }],
    });
  }
  start().catch((e) => say('The game cannot start in this browser: ' + e));
})();
