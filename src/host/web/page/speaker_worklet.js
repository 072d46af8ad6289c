'use strict';
// Plays the blocks of samples the program sends, a little behind: it waits until it has `latency` samples
// in hand before it plays (again, after running dry), and drops the oldest when it has far too many.
class SpeakerProcessor extends AudioWorkletProcessor {
  constructor(options) {
    super();
    this.latency = options.processorOptions.latency;
    this.blocks = [];
    this.offset = 0;  // into the first block
    this.queued = 0;
    this.filling = true;
    this.port.onmessage = (event) => {
      this.blocks.push(event.data);
      this.queued += event.data.length;
      while (this.queued > 4 * this.latency && this.blocks.length > 1) {
        this.queued -= this.blocks.shift().length - this.offset;
        this.offset = 0;
      }
    };
  }

  process(inputs, outputs) {
    const out = outputs[0][0];
    if (this.filling && this.queued < this.latency) {
      out.fill(0);
      return true;
    }
    this.filling = false;
    let at = 0;
    while (at < out.length && this.blocks.length > 0) {
      const block = this.blocks[0];
      const n = Math.min(out.length - at, block.length - this.offset);
      out.set(block.subarray(this.offset, this.offset + n), at);
      at += n;
      this.offset += n;
      this.queued -= n;
      if (this.offset === block.length) {
        this.blocks.shift();
        this.offset = 0;
      }
    }
    if (at < out.length) {
      out.fill(0, at);
      this.filling = true;
    }
    return true;
  }
}
registerProcessor('speaker', SpeakerProcessor);
