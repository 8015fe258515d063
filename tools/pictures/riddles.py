"""The picture riddles and the pictures of their answers."""


def pictures():
    return []
