// The lexicon analysis: a stream of "partial" frames then "final", and the plain fallback.
// Fixture words make a stream misbehave so the client's handling can be tested for real.
import { PassThrough } from 'node:stream';
import type { FastifyInstance, FastifyReply } from 'fastify';
import { analyse, partialsOf, type Analysis } from '../fixtures/lexicon.ts';
import { errorEnvelope, sendError } from './envelope.ts';

export const STREAM_FAULTS = {
  noBody: '~no-body',
  noFinal: '~no-final',
  errorFrame: '~error-frame',
  unterminated: '~unterminated',
  badJson: '~bad-json',
  unauthorizedFirst: '~401-first',
  badGateway: '~502',
  stall: '~stall',
} as const;

const FRAME_DELAY_MS = Number(process.env.STREAM_FRAME_DELAY_MS ?? 25);

interface LookupRequest {
  word: string;
  selectedText: string;
}

function lookupOf(body: unknown): LookupRequest | string {
  if (typeof body !== 'object' || body === null) return 'The body must be an object.';
  const { word, selectedText } = body as Record<string, unknown>;
  if (typeof word !== 'string' || !word.trim()) return 'word is required.';
  if (word.length > 200) return 'word is too long.';
  if (selectedText !== undefined && typeof selectedText !== 'string') return 'selectedText must be text.';
  return { word, selectedText: selectedText ?? '' };
}

const frame = (event: string, data: unknown) => `event: ${event}\ndata: ${JSON.stringify(data)}\n\n`;
const pause = () => new Promise((resolve) => setTimeout(resolve, FRAME_DELAY_MS));

async function writeStream(stream: PassThrough, word: string, analysis: Analysis): Promise<void> {
  try {
    stream.write(': analysis stream\n\n');
    for (const partial of partialsOf(analysis)) {
      stream.write(frame('partial', partial));
      await pause();
    }
    switch (word) {
      case STREAM_FAULTS.noFinal:
        break;
      case STREAM_FAULTS.stall:
        // Nothing more comes, and the connection stays open until the client lets go.
        await new Promise((resolve) => stream.once('close', resolve));
        break;
      case STREAM_FAULTS.errorFrame:
        stream.write(frame('error', errorEnvelope(422, 'lexicon.analysis.failed', 'The analysis failed.')));
        stream.write(frame('final', analysis));
        break;
      case STREAM_FAULTS.unterminated:
        stream.write(frame('final', analysis).trimEnd());
        break;
      case STREAM_FAULTS.badJson:
        stream.write('event: final\ndata: {not json\n\n');
        break;
      default:
        stream.write(frame('final', analysis));
    }
  } finally {
    stream.end();
  }
}

export function registerLexiconRoutes(app: FastifyInstance): void {
  // Keys (selected texts) that already had their one refused attempt.
  const refusedOnce = new Set<string>();

  app.post('/v1/lexicons/analyze/stream', async (request, reply: FastifyReply) => {
    const lookup = lookupOf(request.body);
    if (typeof lookup === 'string') return sendError(reply, 400, 'common.validation', lookup);
    const word = lookup.word.trim().toLowerCase();
    if (word === STREAM_FAULTS.noBody) return reply.code(204).send();
    if (word === STREAM_FAULTS.badGateway) return reply.code(502).type('text/html').send('<html><body>Bad Gateway</body></html>');
    if (word === STREAM_FAULTS.unauthorizedFirst && !refusedOnce.has(lookup.selectedText)) {
      refusedOnce.add(lookup.selectedText);
      return sendError(reply, 401, 'common.unauthorized', 'The access token is missing, invalid or expired.');
    }
    const stream = new PassThrough();
    void writeStream(stream, word, analyse(lookup.word, lookup.selectedText));
    return reply
      .header('Content-Type', 'text/event-stream; charset=utf-8')
      .header('Cache-Control', 'no-cache')
      .header('X-Accel-Buffering', 'no')
      .send(stream);
  });

  app.post('/v1/lexicons/analyze', async (request, reply) => {
    const lookup = lookupOf(request.body);
    if (typeof lookup === 'string') return sendError(reply, 400, 'common.validation', lookup);
    return { data: analyse(lookup.word, lookup.selectedText) };
  });
}
