// Times node-spintax expanding a spin text into distinct variants:
// node unspin.js SPINTEXT.txt COUNT   (the file is UTF-8)
// Prints one line: "<variants> <seconds>".
'use strict';
const fs = require('fs');
const Spinner = require('node-spintax');

const text = fs.readFileSync(process.argv[2], 'utf8');
const count = Number(process.argv[3] || 1000);
const start = process.hrtime.bigint();
const spinner = new Spinner(text);
const variants = spinner.unspinRandom(count, true);
const seconds = Number(process.hrtime.bigint() - start) / 1e9;
console.log(`${variants.length} ${seconds.toFixed(4)}`);
