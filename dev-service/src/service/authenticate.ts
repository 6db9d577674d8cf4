// Bearer validation for every "/v1/" route: a JWT signed by the stand-in provider, for a known user.
import type { FastifyReply, FastifyRequest } from 'fastify';
import type { IdentityProvider } from '../identity/provider.ts';
import type { TestUser, UserDirectory } from '../identity/users.ts';
import { sendError } from './envelope.ts';

declare module 'fastify' {
  interface FastifyRequest {
    learner: TestUser;
  }
}

export function createAuthenticate(idp: IdentityProvider, users: UserDirectory) {
  return async function authenticate(request: FastifyRequest, reply: FastifyReply) {
    const header = request.headers.authorization ?? '';
    const token = header.startsWith('Bearer ') ? header.slice('Bearer '.length).trim() : '';
    try {
      const claims = await idp.verifyAccessToken(token);
      const user = users.findById(String(claims.sub));
      if (!user) throw new Error('unknown subject');
      request.learner = user;
    } catch {
      reply.header('WWW-Authenticate', 'Bearer error="invalid_token"');
      return sendError(reply, 401, 'common.unauthorized', 'The access token is missing, invalid or expired.');
    }
    return undefined;
  };
}
