// Reads every map in the folder's manifest with independent readers (scm-extractor for the
// archive, bw-chk for the scenario) and checks tileset, size and tiles.
'use strict'
const fs = require('fs')
const path = require('path')

let createExtractor, Chk
try {
  createExtractor = require('scm-extractor')
  Chk = require('bw-chk')
} catch (e) {
  console.log('SKIP: the readers are not installed (run npm ci in tests/interop)')
  process.exit(77)
}

function extract(file) {
  return new Promise((resolve, reject) => {
    const parts = []
    fs.createReadStream(file)
      .pipe(createExtractor())
      .on('data', d => parts.push(d))
      .on('end', () => resolve(Buffer.concat(parts)))
      .on('error', reject)
  })
}

// Every copy of a section in the chain walked from offset 0.
function sections(chk, name) {
  const found = []
  for (let pos = 0; pos + 8 <= chk.length;) {
    const length = chk.readInt32LE(pos + 4)
    if (chk.toString('latin1', pos, pos + 4) === name) found.push(chk.subarray(pos + 8, pos + 8 + Math.max(length, 0)))
    if (length < 0) break
    pos += 8 + length
  }
  return found
}

async function main() {
  const folder = process.argv[2]
  const manifest = JSON.parse(fs.readFileSync(path.join(folder, 'manifest.json'), 'utf8'))
  let passed = 0, failed = 0
  for (const entry of manifest) {
    const problems = []
    try {
      const chkBytes = await extract(path.join(folder, entry.file))
      const chk = new Chk(chkBytes)
      const tiles = Buffer.from(entry.tiles, 'hex')
      if (chk.tileset !== entry.tileset) problems.push(`tileset ${chk.tileset}, expected ${entry.tileset}`)
      if (chk.size[0] !== entry.width || chk.size[1] !== entry.height)
        problems.push(`size ${chk.size}, expected ${entry.width},${entry.height}`)
      if (entry.sameScenarioAs) {
        if (!chkBytes.equals(await extract(entry.sameScenarioAs))) problems.push('scenario differs from the source map')
      } else {
        if (!chk._tiles || !chk._tiles.subarray(0, tiles.length).equals(tiles)) problems.push('MTXM tiles differ')
        for (const tile of sections(chkBytes, 'TILE'))
          if (!tile.subarray(0, tiles.length).equals(tiles)) problems.push('TILE tiles differ')
      }
    } catch (e) {
      problems.push(String(e && e.message ? e.message : e))
    }
    if (problems.length) {
      failed++
      console.log(`FAIL ${entry.file}: ${problems.join('; ')}`)
    } else {
      passed++
      console.log(`ok ${entry.file}: tileset ${entry.tileset}, ${entry.width} x ${entry.height}`)
    }
  }
  console.log(`${passed} passed, ${failed} failed`)
  process.exit(failed || !passed ? 1 : 0)
}

main()
