// Starts the stand-in service on 127.0.0.1 at $PORT (default 8787) and prints its URLs.
// With STAND_IN_DATA_DIR set, the data, keys and sign-ins are kept in that folder across
// restarts; without it everything lives in memory and every start begins from the fixtures.
import { DataFolderError } from './persistence/dataFolder.ts';
import { buildStandIn, type StandIn } from './server.ts';
import { hostileSettingFromEnvironment } from './service/hostileAnswers.ts';

const HOST = '127.0.0.1';
const port = Number(process.env.PORT ?? 8787);
if (!Number.isInteger(port) || port < 1 || port > 65535) {
  console.error(`PORT must be a TCP port number, got "${process.env.PORT}"`);
  process.exit(2);
}

const hostileAnswers = hostileSettingFromEnvironment(process.env.HOSTILE_ANSWERS, process.env.HOSTILE_KEEP);
if (typeof hostileAnswers === 'string') {
  console.error(hostileAnswers);
  process.exit(2);
}

const grace = process.env.REFRESH_REUSE_GRACE_SECONDS;
const refreshReuseGraceSeconds = grace ? Number(grace) : undefined;
if (refreshReuseGraceSeconds !== undefined && !(Number.isFinite(refreshReuseGraceSeconds) && refreshReuseGraceSeconds >= 0)) {
  console.error(`REFRESH_REUSE_GRACE_SECONDS must be a number of seconds from 0, got "${grace}"`);
  process.exit(2);
}

const origin = `http://${HOST}:${port}`;
let standIn: StandIn;
try {
  standIn = await buildStandIn(origin, { dataFolder: process.env.STAND_IN_DATA_DIR || undefined, hostileAnswers, refreshReuseGraceSeconds });
} catch (error) {
  if (!(error instanceof DataFolderError)) throw error;
  console.error(error.message);
  process.exit(1);
}
const { app, idp, dataFolder } = standIn;
try {
  await app.listen({ host: HOST, port });
} catch (error) {
  console.error(`stand-in service could not listen on ${origin}:`, error instanceof Error ? error.message : error);
  process.exit(1);
}
console.log(`stand-in learning service: ${origin}/v1/`);
console.log(dataFolder ? `stand-in data kept in: ${dataFolder}` : 'stand-in data kept in memory only');
if (hostileAnswers) console.log(`stand-in answers rewritten for every learner: ${hostileAnswers.way}`);
console.log(`stand-in identity provider: ${idp.issuer}`);
console.log(`test users: ada@quillo.test, brief@quillo.test, new@quillo.test (password: quillo-test)`);

for (const signal of ['SIGINT', 'SIGTERM'] as const) {
  process.on(signal, () => {
    void app.close().then(() => process.exit(0));
  });
}
