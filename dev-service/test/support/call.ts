// One JSON request to a running stand-in, with an optional bearer token.
export interface ServiceAnswer {
  status: number;
  json: any;
  text: string;
}

export async function callService(origin: string, method: string, path: string, body?: unknown, bearer?: string | null): Promise<ServiceAnswer> {
  const response = await fetch(`${origin}${path}`, {
    method,
    headers: {
      ...(bearer ? { authorization: `Bearer ${bearer}` } : {}),
      ...(body === undefined ? {} : { 'content-type': 'application/json' }),
    },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const text = await response.text();
  let json: any;
  try {
    json = text ? JSON.parse(text) : undefined;
  } catch {
    json = undefined;
  }
  return { status: response.status, json, text };
}
