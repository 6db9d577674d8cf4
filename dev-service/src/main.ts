// Starts the stand-in service on 127.0.0.1 at $PORT (default 8787) and prints its URLs.
import { buildStandIn } from './server.ts';

const HOST = '127.0.0.1';
const port = Number(process.env.PORT ?? 8787);
if (!Number.isInteger(port) || port < 1 || port > 65535) {
  console.error(`PORT must be a TCP port number, got "${process.env.PORT}"`);
  process.exit(2);
}

const origin = `http://${HOST}:${port}`;
const { app, idp } = await buildStandIn(origin);
try {
  await app.listen({ host: HOST, port });
} catch (error) {
  console.error(`stand-in service could not listen on ${origin}:`, error instanceof Error ? error.message : error);
  process.exit(1);
}
console.log(`stand-in learning service: ${origin}/v1/`);
console.log(`stand-in identity provider: ${idp.issuer}`);
console.log(`test users: ada@quillo.test, brief@quillo.test, new@quillo.test (password: quillo-test)`);

for (const signal of ['SIGINT', 'SIGTERM'] as const) {
  process.on(signal, () => {
    void app.close().then(() => process.exit(0));
  });
}
