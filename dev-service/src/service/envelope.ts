// The learning service's answer shapes: `{data}`, `{data, pagination}` and the error envelope.
import type { FastifyReply } from 'fastify';

export interface ErrorEnvelope {
  error: { errorCode: string; params: Record<string, unknown>; message: string; code: number };
}

export function errorEnvelope(
  code: number,
  errorCode: string,
  message: string,
  params: Record<string, unknown> = {},
): ErrorEnvelope {
  return { error: { errorCode, params, message, code } };
}

export function sendError(
  reply: FastifyReply,
  code: number,
  errorCode: string,
  message: string,
  params: Record<string, unknown> = {},
): FastifyReply {
  return reply.code(code).send(errorEnvelope(code, errorCode, message, params));
}

export function paged<T>(entries: T[], page: number, limit: number) {
  const start = (page - 1) * limit;
  return { data: entries.slice(start, start + limit), pagination: { page, limit, total: entries.length } };
}
