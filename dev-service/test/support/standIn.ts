// Starts a stand-in service in a child process on a free port, as users start it.
import { spawn, type ChildProcess } from 'node:child_process';
import { createServer } from 'node:net';
import { fileURLToPath } from 'node:url';

export interface RunningStandIn {
  origin: string;
  issuer: string;
  stop(): Promise<void>;
}

const SERVICE_DIR = fileURLToPath(new URL('../..', import.meta.url));

export function freePort(): Promise<number> {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const address = server.address();
      const port = typeof address === 'object' && address ? address.port : 0;
      server.close(() => resolve(port));
    });
  });
}

function waitForReady(child: ChildProcess, timeoutMs: number): Promise<void> {
  return new Promise((resolve, reject) => {
    let output = '';
    const timer = setTimeout(() => reject(new Error(`stand-in did not start:\n${output}`)), timeoutMs);
    const onData = (chunk: Buffer) => {
      output += chunk.toString();
      if (output.includes('stand-in identity provider:')) {
        clearTimeout(timer);
        resolve();
      }
    };
    child.stdout?.on('data', onData);
    child.stderr?.on('data', (chunk: Buffer) => {
      output += chunk.toString();
    });
    child.once('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`stand-in exited with ${code}:\n${output}`));
    });
  });
}

/** Tries on a new free port: another process may take the one found before the stand-in listens on it. */
const PORT_ATTEMPTS = 5;

export async function startStandIn(env: Record<string, string> = {}, fixedPort?: number): Promise<RunningStandIn> {
  for (let attempt = 1; ; attempt += 1) {
    try {
      return await startOnPort(env, fixedPort ?? (await freePort()));
    } catch (error) {
      const taken = error instanceof Error && error.message.includes('EADDRINUSE');
      if (fixedPort !== undefined || !taken || attempt >= PORT_ATTEMPTS) throw error;
    }
  }
}

async function startOnPort(env: Record<string, string>, port: number): Promise<RunningStandIn> {
  // One process, TypeScript through tsx's loader: tsx's own command line relays a stop signal
  // and kills the service outright when it does not confirm within 30 ms (a busy machine), before
  // the service has saved and closed its data folder.
  const child = spawn(process.execPath, ['--import', 'tsx', 'src/main.ts'], {
    cwd: SERVICE_DIR,
    env: { ...process.env, PORT: String(port), ...env },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  await waitForReady(child, 120_000);
  const origin = `http://127.0.0.1:${port}`;
  return {
    origin,
    issuer: `${origin}/realms/quillo`,
    stop: () =>
      new Promise((resolve) => {
        if (child.exitCode !== null) return resolve();
        child.once('exit', () => resolve());
        child.kill('SIGTERM');
      }),
  };
}
